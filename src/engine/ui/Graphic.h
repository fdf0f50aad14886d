#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class RectTransform;
class Localization;

// What a graphic is drawn with: its element's frame and the inherited group alpha and clip.
struct DrawState {
  RectTransform::Frame frame;
  float alpha = 1.f;
  bool clipped = false;
  Rect clip;
  const Localization* localization = nullptr;  // for localized text; none: the context's
};

// Base of everything drawn (Image, Text). Raycast targets are what pointers hit.
class Graphic : public Component {
 public:
  glm::vec4 colour{1.f};
  bool raycastTarget = true;

  void reflect(FieldIO& io) override;

  // A multiplier for visual states (button tints); leaves `colour` alone.
  void setTint(glm::vec4 tint) { tint_ = tint; }
  glm::vec4 tint() const { return tint_; }
  glm::vec4 finalColour(float groupAlpha) const;

  virtual void appendTo(DrawList& out, const DrawState& state) const = 0;
  // Whether a point in local space hits this graphic (its rectangle by default).
  virtual bool hitsLocal(glm::vec2 local, const Rect& rect) const { return rect.contains(local); }

 protected:
  DrawCommand baseCommand(DrawCommand::Kind kind, const DrawState& state) const;

 private:
  glm::vec4 tint_{1.f};
};

}  // namespace engine::ui
