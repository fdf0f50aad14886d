#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "messaging/GameEvent.h"

// Plays a platform's own animation (the tween player on its object) and freezes it where it is
// while the hero lies dead; the revive lets it go on from the same point.
class PlatformCustomMover : public engine::Component {
 public:
  bool stallBeforeIngame = false;
  std::shared_ptr<GameEvent> onTapToPlayEvent;
  std::shared_ptr<GameEvent> onPlayerRevived;

  engine::tween::TweenPlayer* TweenPlayer() const { return tweenPlayer_.get(); }

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void StartMovement();
  void OnPlayerRevived();

 private:
  engine::Ref<engine::tween::TweenPlayer> tweenPlayer_;
};
