/*
 * Shortens a whole number given as text to a few digits and a tier suffix. The text is first
 * expanded by objExtend::clearDot and checked, and then its length picks the tier. For the tiers
 * with a suffix, scaled cuts the digits at the decimal point, rounds by looking at one digit and
 * drops what is not shown.
 */
#include "core/utils/Extensions.h"

#include <algorithm>
#include <stdexcept>

#include "core/utils/objExtend.h"

namespace Runner::Core::Ultis {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 80;
  std::string q = "\"";
  q += text.substr(0, kShown);
  if (text.size() > kShown) q += "...";
  q += '"';
  return q;
}

// Adds one to a run of decimal digits, growing it on a carry out of the front.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string withThousands(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in front of a digit when the count of digits left, this one included, is a
    // multiple of three: in "1234567" at i = 1 and i = 4.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// |value| / 10^shift, rounded half away from zero to at most `decimals` places.
// `magnitude` holds the digits of |value| without leading zeros ("0" for zero).
std::string scaled(bool negative, std::string magnitude, std::size_t shift, std::size_t decimals,
                   bool thousands) {
  // Pads with zeros so that one integer digit is left: "12" with shift 3 becomes "0012".
  if (magnitude.size() <= shift) magnitude.insert(0, shift - magnitude.size() + 1, '0');
  const std::size_t integerLength = magnitude.size() - shift;

  std::string kept = magnitude.substr(0, integerLength + decimals);
  // The first dropped digit decides the rounding. It exists only while decimals is less than
  // shift, as in each call below. 99950 with shift 3 and one decimal keeps "999", sees the 5 and
  // carries to "1000", which reads as 100.
  if (magnitude[integerLength + decimals] >= '5') incrementDigits(kept);

  std::string integer = kept.substr(0, kept.size() - decimals);
  std::string fraction = kept.substr(kept.size() - decimals);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const auto firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);

  std::string out;
  // A value that rounds to nothing is shown without its sign.
  if (negative && !(integer == "0" && fraction.empty())) out += '-';
  out += thousands ? withThousands(integer) : integer;
  if (!fraction.empty()) out += '.' + fraction;
  return out;
}

}  // namespace

std::string Extensions::ToKMBTA2(std::string_view text) {
  const std::string s = objExtend::clearDot(text);

  const bool signed_ = !s.empty() && (s[0] == '-' || s[0] == '+');
  const std::string_view digits = std::string_view(s).substr(signed_ ? 1 : 0);
  // A lone sign leaves digits empty and is refused too. Past this check s has at least one
  // character, which s[0] below relies on.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
    throw std::invalid_argument("ToKMBTA2: " + quoted(text) + " is not a whole number");

  const std::size_t length = s.size();
  if (length > kMaxDigits)
    throw std::out_of_range("ToKMBTA2: " + quoted(text) + " has " + std::to_string(length) +
                            " characters, more than the " + std::to_string(kMaxDigits) +
                            " supported");

  const bool negative = s[0] == '-';
  const auto firstNonZero = digits.find_first_not_of('0');
  const std::string magnitude =
      firstNonZero == std::string_view::npos ? "0" : std::string(digits.substr(firstNonZero));

  // The sign counts: "-999" comes back whole, while "-1234" has five characters and becomes
  // "-1.2k".
  if (length <= 4) return (negative && magnitude != "0" ? "-" : "") + magnitude;
  if (length <= 6) return scaled(negative, magnitude, 3, 1, false) + "k";
  if (length <= 9) return scaled(negative, magnitude, 6, 2, false) + "M";
  if (length <= 12) return scaled(negative, magnitude, 9, 2, false) + "B";
  if (length <= 15) return scaled(negative, magnitude, 12, 3, false) + "T";

  // 16..18 characters are thousands^5 ("aa"), 19..21 thousands^6 ("ab"), and so on.
  const std::size_t groups = length / 3 - (length % 3 == 0 ? 1 : 0);
  std::string suffix = "a";
  // Lengths 16 and 18 both give groups = 5 and so 'a'; the longest accepted length, 75, gives 24
  // and so 't'.
  suffix += static_cast<char>('a' + (groups - 5));
  return scaled(negative, magnitude, 3 * groups, 0, true) + suffix;
}

}  // namespace Runner::Core::Ultis
