#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "messaging/GameEvent.h"

// The "hold and drag" hint: it shrinks away once the player has steered (the hero left the
// centre line), the endgame started, a lane was changed, or the hero died.
class HoldAndDrag : public engine::Component {
 public:
  std::shared_ptr<GameEvent> onEndgameTriggered, onChangingLane;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void Hide();
  void OnEndgameTriggered() { Hide(); }
  void OnChangingLane() { Hide(); }
  bool IsHiding() const { return hiding_; }

 private:
  bool hiding_ = false;
  engine::tween::TweenRef shrink_;
};
