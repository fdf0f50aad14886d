/*
 * Fixes the exact output of the number text helpers with tables of input and expected text, and
 * checks a few small utilities. Numbers travel as strings because they reach 75 digits, far past
 * any built-in integer. clearDot expands a suffix into digits and ToKMBTA2 shortens digits into a
 * suffix, and the last rows of its table show the expansion happening first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/utils/ArrayExtension.h"
#include "core/utils/Extensions.h"
#include "core/utils/MathExtends.h"
#include "core/utils/RunnerUltis.h"
#include "core/utils/objExtend.h"

using namespace Runner::Core::Ultis;

namespace {

struct TextCase {
  std::string input;
  std::string expected;
};

// The count is of zeros, so digits('1', 71) is 72 characters long.
std::string digits(char lead, std::size_t zeros) {
  return std::string(1, lead) + std::string(zeros, '0');
}

}  // namespace

// The length of the text picks the tier: up to 4 characters stay as they are, 5 and 6 take k, 7 to
// 9 M, 13 to 15 T, and from 16 on each three digits move to the next letter pair. k keeps one
// decimal, M and B two, T three, the letter pairs none. Rounding never lifts a number to the next
// tier: 999999 is 999.999k and becomes 1000k, not 1M.
TEST(ToKMBTA2, FormatsEveryTier) {
  const std::vector<TextCase> cases = {
      // Worked examples.
      {"999", "999"},
      {"1234", "1234"},
      {"12345", "12.3k"},
      {"100000", "100k"},
      {"999999", "1000k"},
      {"1500000", "1.5M"},
      {"1234567890", "1.23B"},
      {"2147483647", "2.15B"},
      {"1234567890123", "1.235T"},
      {"1234567890123456", "1aa"},
      {"123456789012345678", "123aa"},
      {"1234567890123456789", "1ab"},
      // Tier boundaries.
      {"9999", "9999"},
      {"10000", "10k"},
      {"999999999", "1000M"},
      {"1000000000", "1B"},
      {"999999999999999", "1000T"},
      {"1000000000000000", "1aa"},
      // Halves round away from zero, on the digits themselves.
      {"12250", "12.3k"},
      {"12249", "12.2k"},
      {"1005000", "1.01M"},
      {"2500000000000000", "3aa"},
      {"-12250", "-12.3k"},
      {"-1500000000000000000", "-2ab"},
      // The sign and leading zeros count towards the tier; zero never shows a sign.
      {"-999", "-999"},
      {"-1234", "-1.2k"},
      {"0", "0"},
      {"-0", "0"},
      {"0000", "0"},
      {"00012", "0k"},
      {"-000012", "0M"},
      {"+12345", "12.3k"},
      // Thousands separators on the letter tiers, up to the last one.
      {"999999999999999999", "1,000aa"},
      {digits('1', 71), "100as"},
      {digits('1', 72), "1at"},
      {std::string(75, '9'), "1,000at"},
      // The input is expanded first.
      {"1.5M", "1.5M"},
      {"1.5K", "1500"},
      {"1.5aa", "2aa"},
      {" 12 345 ", "12.3k"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Extensions::ToKMBTA2(c.input), c.expected) << "input \"" << c.input << '"';
  }
}

TEST(ToKMBTA2, RejectsWhatIsNotAWholeNumberOrTooLong) {
  // "12.3k" is refused because only the capital K expands, so ToKMBTA2 doesn't accept its own
  // output for that tier.
  for (const std::string bad : {"", "12.3k", "abc", "-", "+", "1e5", "1-2", "--5", "1.5X", "1a"}) {
    EXPECT_THROW(Extensions::ToKMBTA2(bad), std::invalid_argument) << '"' << bad << '"';
  }
  // The limit is 75 characters with the sign included: a minus and 74 digits fit, a minus and 75
  // don't.
  EXPECT_THROW(Extensions::ToKMBTA2(std::string(76, '1')), std::out_of_range);
  EXPECT_THROW(Extensions::ToKMBTA2("-" + std::string(75, '1')), std::out_of_range);
  EXPECT_NO_THROW(Extensions::ToKMBTA2("-" + std::string(74, '1')));
}

// The point is dropped and zeros make up the places the suffix calls for. Digits beyond those
// places are cut, not rounded: 1.55555K gives 1555. Without a known suffix only the point goes, so
// 12.3k becomes 123k.
TEST(ClearDot, ExpandsSuffixes) {
  const std::vector<TextCase> cases = {
      {"1.5K", "1500"},
      {"2.25M", "2250000"},
      {"3B", "3000000000"},
      {"1.5T", "1500000000000"},
      {"1.5aa", "1500000000000000"},
      {"42", "42"},
      {"12.3k", "123k"},
      {"1.234", "1234"},
      {" 1 .5\tK\n", "1500"},
      {"1.55555K", "1555"},
      {"1.5at", "15" + std::string(71, '0')},
      {"1az", "1az"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(objExtend::clearDot(c.input), c.expected) << "input \"" << c.input << '"';
  }
}

TEST(MathExtends, ClampTakesTheUpperBoundFirst) {
  // The order is value, upper, lower. Bounds passed the usual way round would still compile.
  EXPECT_EQ(MathExtends::Clamp(150.f, 100.f, 0.f), 100.f);
  EXPECT_EQ(MathExtends::Clamp(-3.f, 100.f, 0.f), 0.f);
  EXPECT_EQ(MathExtends::Clamp(50.f, 100.f, 0.f), 50.f);
  EXPECT_EQ(MathExtends::Clamp(100.f, 100.f, 0.f), 100.f);
}

TEST(ArrayExtension, FindsTheFirstMatchOrNone) {
  struct Item {
    std::string ID;
    int quantity;
  };
  std::vector<Item> items{{"key", 1}, {"dollar", 2}, {"dollar", 3}};
  int calls = 0;
  const auto isDollar = [&](const Item& i) {
    ++calls;
    return i.ID == "dollar";
  };

  Item* found = ArrayExtension::Find(&items, isDollar);
  ASSERT_NE(found, nullptr);
  // Comparing addresses shows that the result points into the vector and isn't a copy, and that
  // the first of the two "dollar" items wins.
  EXPECT_EQ(found, &items[1]);

  const std::vector<Item>* missing = nullptr;
  // The search above has already counted calls, so the counter starts afresh to show that a null
  // vector never reaches the predicate.
  calls = 0;
  EXPECT_EQ(ArrayExtension::Find(missing, isDollar), nullptr);
  EXPECT_EQ(calls, 0);

  const std::vector<Item>& constItems = items;
  EXPECT_EQ(ArrayExtension::Find(&constItems, [](const Item& i) { return i.ID == "hat"; }),
            nullptr);
}

// Checked while compiling, so IsEditor must stay constexpr, and a true result stops the build
// before any test runs.
static_assert(!RunnerUltis::IsEditor(), "every build is a player build");
