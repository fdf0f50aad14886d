#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

// Keeps a UI element over a scene object (the power label over the hero): every late update
// its pivot moves to the screen projection of target + worldOffset, then by screenOffset (local
// units of its parent, y up). The projection (world -> window pixels, none when it cannot be
// seen) is the UiContext's, unless one is set here. Without a target, a projection or a visible
// point, the element is hidden (not drawn, not hit) but keeps running.
// With worldHeight set, the element is also scaled to look that many world units tall where it
// stands, so a label far down the track is drawn smaller than a near one (gate labels).
class WorldLabel : public Component {
 public:
  Ref<Transform> target;
  glm::vec3 worldOffset{0.f};
  glm::vec2 screenOffset{0.f};
  float worldHeight = 0.f;  // 0: the element keeps its own scale

  void reflect(FieldIO& io) override;
  void lateUpdate() override { refresh(); }
  void onDisable() override;

  using Projection = std::function<std::optional<glm::vec2>(const glm::vec3& world)>;
  void setProjection(Projection p) { projection_ = std::move(p); }

  // Places the element now; false when it is hidden.
  bool refresh();
  bool isShown() const { return shown_; }

 private:
  std::optional<glm::vec2> project(const glm::vec3& world) const;
  void scaleToWorldHeight(const glm::vec3& world, glm::vec2 window);
  Projection projection_;
  bool shown_ = false;
};

}  // namespace engine::ui
