/*
 * Appends rectangle and text commands to the UI list; fields without a parameter keep their struct
 * defaults, so a rectangle is untextured, unrotated and fully filled.
 */
#include "engine/render/UiDrawList.h"

namespace engine::render {

void UiDrawList::rect(const UiRect& r, const glm::vec4& colour) {
  UiImage img;
  img.rect = r;
  img.colour = colour;
  commands_.emplace_back(img);
}

void UiDrawList::text(const std::string& s, const UiRect& r, float size, const glm::vec4& colour,
                      UiAlignH h, UiAlignV v) {
  UiText t;
  t.text = s;
  t.rect = r;
  t.size = size;
  t.colour = colour;
  t.alignH = h;
  t.alignV = v;
  commands_.emplace_back(std::move(t));
}

}  // namespace engine::render
