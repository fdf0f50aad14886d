#pragma once
#include <string>
#include <string_view>

namespace Runner::Core::Ultis {

// The abbreviated quantity format shown on prices, counters and reward slots.
class Extensions {
 public:
  Extensions() = delete;

  // Longest accepted text after objExtend::clearDot, sign included ("at" ends at 75 digits).
  static constexpr std::size_t kMaxDigits = 75;

  // Whole number as text -> short text: 999 -> "999", 12345 -> "12.3k", 1500000 -> "1.5M",
  // 1234567890 -> "1.23B", 1234567890123 -> "1.235T", 16..18 digits -> "aa", 19..21 -> "ab",
  // ... 73..75 -> "at". The tier is picked by the character count of the text (a sign and
  // leading zeros count), decimals are rounded half away from zero, "." and "," are the
  // separators whatever the locale, and trailing zero decimals are dropped. Any size works:
  // the arithmetic is done on the digits, never through a floating-point number.
  // The input goes through objExtend::clearDot first, so "1.5M" is read as 1500000.
  //
  // Throws std::invalid_argument when the expanded text is not an optionally signed run of
  // digits (empty, "12.3k", "abc"); callers only pass whole-number quantities.
  // Throws std::out_of_range when it is longer than kMaxDigits characters.
  static std::string ToKMBTA2(std::string_view text);
};

}  // namespace Runner::Core::Ultis
