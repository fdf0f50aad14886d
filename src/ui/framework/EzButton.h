#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "ui/framework/FeedBackAction.h"

namespace OrbitEngine::UI {

// A button that swells to 1.1 times its resting scale while pressed and springs back (0.4 s,
// out-elastic) when released, and plays a feedback action when it becomes disabled or enabled.
//   {"type": "EzButton", "onDisable": {"object": "Lock", "component": "FeedBackAction"}}
class EzButton : public engine::ui::Button {
 public:
  // Content names them "onDisable" and "onEnable"; in code those names are the lifecycle hooks.
  engine::Ref<FeedBackAction> onDisableAction;
  engine::Ref<FeedBackAction> onEnableAction;
  glm::vec3 cacheScale{1.f};  // the resting local scale, taken at creation

  static constexpr float kPressedScale = 1.1f;
  static constexpr float kReleaseSeconds = 0.4f;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onPointerDown(engine::ui::PointerEventData& e) override;
  void onPointerUp(engine::ui::PointerEventData& e) override;

 protected:
  void doStateTransition(engine::ui::SelectionState state, bool instant) override;

 private:
  engine::tween::Tween release_;
};

}  // namespace OrbitEngine::UI
