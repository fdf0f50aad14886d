#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/RenderIds.h"

namespace engine::render {

// User interface drawing in design space: 1080 x 1920 portrait, origin at the
// top-left, y down, in design pixels. The renderer scales it to fit the
// window (letterboxed) and draws the commands in order.
struct UiRect {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  static UiRect fromXYWH(float x, float y, float w, float h) { return {{x, y}, {x + w, y + h}}; }
  static UiRect fromCentre(glm::vec2 c, glm::vec2 size) {
    return {c - size * 0.5f, c + size * 0.5f};
  }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
};

enum class UiFillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left or Right. Vertical: Bottom or Top. Radial360: the side the
// sweep starts from (Bottom, Right, Top or Left of the centre).
enum class UiFillOrigin { Left, Right, Bottom, Top };
enum class UiAlignH { Left, Center, Right };
enum class UiAlignV { Top, Middle, Bottom };

// A filled or textured rectangle.
struct UiImage {
  UiRect rect;
  glm::vec4 colour{1.f};
  TextureId texture;                 // none: plain colour
  glm::vec4 uv{0.f, 0.f, 1.f, 1.f};  // u0, v0, u1, v1; (0,0) is the image's top-left
  float fillAmount = 1.f;            // 0..1
  UiFillMethod fillMethod = UiFillMethod::Horizontal;
  UiFillOrigin fillOrigin = UiFillOrigin::Left;
  bool clockwise = true;        // Radial360 sweep direction on screen
  float rotationDegrees = 0.f;  // counter-clockwise on screen
  glm::vec2 pivot{0.5f, 0.5f};  // rotation centre, fraction of the rect from its top-left
  float cornerRadius = 0.f;     // design pixels; plain full rectangles only
};

struct UiText {
  std::string text;   // UTF-8; '\n' breaks lines
  UiRect rect;        // the box it is aligned in
  float size = 48.f;  // line height in design pixels
  glm::vec4 colour{1.f};
  UiAlignH alignH = UiAlignH::Center;
  UiAlignV alignV = UiAlignV::Middle;
  bool wrap = false;            // wrap words at the rect's width
  float rotationDegrees = 0.f;  // counter-clockwise, around `pivot`
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 outlineColour{0.f, 0.f, 0.f, 1.f};
  float outlineWidth = 0.f;  // design pixels; 0: none
  glm::vec4 shadowColour{0.f, 0.f, 0.f, 0.5f};
  glm::vec2 shadowOffset{0.f};  // design pixels; zero: none
};

struct UiPushClip {
  UiRect rect;  // intersected with the enclosing clip
};
struct UiPopClip {};

using UiCommand = std::variant<UiImage, UiText, UiPushClip, UiPopClip>;

class UiDrawList {
 public:
  void image(const UiImage& img) { commands_.emplace_back(img); }
  void rect(const UiRect& r, const glm::vec4& colour);
  void text(const UiText& t) { commands_.emplace_back(t); }
  void text(const std::string& s, const UiRect& r, float size, const glm::vec4& colour,
            UiAlignH h = UiAlignH::Center, UiAlignV v = UiAlignV::Middle);
  void pushClip(const UiRect& r) { commands_.emplace_back(UiPushClip{r}); }
  void popClip() { commands_.emplace_back(UiPopClip{}); }

  void clear() { commands_.clear(); }
  bool empty() const { return commands_.empty(); }
  size_t size() const { return commands_.size(); }
  const std::vector<UiCommand>& commands() const { return commands_; }

 private:
  std::vector<UiCommand> commands_;
};

}  // namespace engine::render
