#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/Text.h"
#include "flow/IUIBossHighStriker.h"

// The high striker's power meter on the screen: a needle runs across zones until the player taps
// the panel; the zone it stopped in gives a power ratio, which with the hero's attack makes the
// multiplier the striker in the arena builds its column to. The zone blinks while the hero's
// power counts down, then the hero jumps onto the striker's button.
//
// The HUD holds it (HudManager.UIBossHighStriker); a level that brings its own offers it to the
// HUD, which takes it unless it holds one of its own. A Button on the panel takes the tap.
class UIBossHighStriker : public engine::Component, public IUIBossHighStriker {
 public:
  engine::Ref<engine::GameObject> panelPowerUp;
  engine::Ref<engine::tween::TweenPlayer> tweenGetPowerUp;  // the needle: its time is the position
  engine::Ref<engine::tween::TweenPlayer> tweenPowerUp;     // the panel's own animation
  std::vector<float> thresholdPowerUp, ratioPowerUp;        // zones (ascending) and their ratios
  std::vector<engine::Ref<engine::tween::TweenPlayer>> tweenBlinkUI;  // one per zone
  std::vector<engine::Ref<engine::ui::Text>> listText;
  float from = 1.f, to = 10.f, step = 1.f;

  // The multiplier the last tap gave (1 before any).
  float LastMultiplier() const { return lastMultiplier_; }
  bool IsRunning() const { return running_; }

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void start() override;

  // Show and start the meter.
  void OnSelectPowerUp() override;
  // The player's tap on the panel (only the first while the needle runs counts).
  void OnEnterPowerUp();
  // Stop and hide the meter.
  void OnStartFlag();
  // A closing step on its own: after 0.75 s the level is won with `to` as the multiplier.
  void OnFinishFlagWaving();

 private:
  void blink(int zone);
  engine::Coroutine AfterBlink(float seconds);
  engine::Coroutine FinishLater();
  void jumpOntoTheStriker();

  bool running_ = false;
  bool tapBound_ = false;
  float lastMultiplier_ = 1.f;
};
