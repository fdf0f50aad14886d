#pragma once
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// A stretch of a label's text drawn in a colour of its own ("<color=#70DB70>+3</color>").
struct ColourSpan {
  size_t begin = 0, end = 0;  // byte offsets into the text with the tags taken out
  bool tinted = false;        // false: the label's colour
  glm::vec4 colour{1.f};
};

// Takes "<color=#RRGGBB>" / "<color=#RRGGBBAA>" ... "</color>" tags out of a label's text and
// says which stretches they colour (covering the whole text, in order). Tags may nest; a tag
// that is not well formed stays in the text as written.
std::string stripColourTags(std::string_view text, std::vector<ColourSpan>& spans);

}  // namespace engine::render
