/*
 * Splits a label into plain text and colour spans in one pass over the bytes. A stack holds the
 * open colours, so a closing tag returns to the enclosing one, and the spans meet without gaps.
 */
#include "engine/render/RichText.h"

#include <optional>

namespace engine::render {
namespace {
constexpr std::string_view kOpen = "<color=#", kClose = "</color>";

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "RRGGBB" or "RRGGBBAA".
std::optional<glm::vec4> parseHex(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits are given.
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  for (size_t i = 0; i < hex.size(); i += 2) {
    auto hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
    if (!hi || !lo) return std::nullopt;
    // "80" gives 8 * 16 + 0 = 128, about 0.5.
    channels[i / 2] = float(*hi * 16 + *lo) / 255.f;
  }
  return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}
}  // namespace

std::string stripColourTags(std::string_view text, std::vector<ColourSpan>& spans) {
  spans.clear();
  std::string out;
  out.reserve(text.size());
  std::vector<glm::vec4> stack;
  auto startSpan = [&] {
    // Adjacent tags would leave a span of no length; the new one replaces it.
    if (!spans.empty() && spans.back().begin == out.size()) spans.pop_back();  // empty
    ColourSpan s;
    s.begin = out.size();
    s.tinted = !stack.empty();
    if (s.tinted) s.colour = stack.back();
    spans.push_back(s);
  };
  startSpan();
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, kOpen.size(), kOpen) == 0) {
      const size_t close = text.find('>', i + kOpen.size());
      if (close != std::string_view::npos) {
        if (auto c = parseHex(text.substr(i + kOpen.size(), close - i - kOpen.size()))) {
          spans.back().end = out.size();
          stack.push_back(*c);
          startSpan();
          i = close + 1;
          continue;
        }
      }
    } else if (!stack.empty() && text.compare(i, kClose.size(), kClose) == 0) {
      spans.back().end = out.size();
      stack.pop_back();
      startSpan();
      i += kClose.size();
      continue;
    }
    // Malformed tags and unmatched closing tags also land here, copied byte by byte.
    out += text[i++];
  }
  spans.back().end = out.size();
  // "+3</color>" inside a tag leaves an empty tail, dropped here. Empty text still keeps its one
  // span.
  if (spans.size() > 1 && spans.back().begin == spans.back().end) spans.pop_back();
  return out;
}

}  // namespace engine::render
