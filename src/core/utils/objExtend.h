#pragma once
#include <string>
#include <string_view>

namespace Runner::Core::Ultis {

// Expands the abbreviated quantity texts back into plain digits.
class objExtend {
 public:
  objExtend() = delete;

  // "1.5K" -> "1500", "2.25M" -> "2250000", "1.5aa" -> "1500000000000000", "1.234" -> "1234".
  // White space is removed first. Only the upper-case K, M, B, T and the two-letter "a?"
  // suffixes ("aa" to "at", as the last two characters) are expanded; decimals beyond the
  // suffix's reach are cut, not rounded. The lower-case "k" that ToKMBTA2 writes is left
  // alone ("12.3k" -> "123k"). Anything else is returned without its dots, unchecked.
  static std::string clearDot(std::string_view text);
};

}  // namespace Runner::Core::Ultis
