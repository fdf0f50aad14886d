#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/Text.h"
#include "messaging/GameEvent.h"
#include "messaging/Variable.h"

class RunningProgressBar;

// The level's in-run HUD controller: the run's gold counter and its pulse, and the run progress
// bar (shown at tap to play, slid back when the hero brakes before the endgame, hidden when the
// next level is asked for). Scene-local singleton, the most recently created one wins.
//
// Without a gold label or pulse of its own it uses the persistent HUD's (HudManager), since a
// level cannot point into the "Home" scene.
class UIControllerIngame : public engine::Component {
 public:
  static UIControllerIngame* Instance();

  engine::Ref<::RunningProgressBar> runningProgressBar;
  engine::Ref<engine::ui::Text> textGoldInGame;
  engine::Ref<engine::tween::TweenPlayer> tweenPlayerGoldIngame;  // the gold pulse
  std::shared_ptr<IntVariable> fakeGoldVariable;                  // gold of the run
  std::shared_ptr<GameEvent> onLoadScene, onTapToPlay;
  engine::Ref<engine::tween::TweenPlayer> runningProgressBarTweenPlayer;  // taken at start

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

  // Pulses the in-run gold display (gold gained at once, as at an on-way fight's end).
  void OnCollectedGoldInstantly();
  // Slides the run progress bar back out (the braking trigger before the endgame).
  void OnBrakingBeforeEndgame();

 private:
  void UpdateUIGoldInGame(int value);
  void OnLoadingScene();
  void OnTapToPlay();
  void takeHudParts();
  void showGold();
};
