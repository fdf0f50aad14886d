#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/scene/PropertyAnimations.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/Text.h"

// The power label floating over the hero, and the "+N" pop-ups of absorbed attack.
// Its size and height follow the hero's size. Showing plays the label's show/hide tween player
// forward, hiding plays it back and switches the label off when it arrives; each pop-up plays
// its own tween player and goes away when it arrives.
class PlayerAttackDisplayer : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> powerText;
  // Pop-up labels (objects, each with an optional text and a tween player) for absorbed attack.
  std::vector<engine::Ref<engine::GameObject>> absorbedAttackText;
  std::vector<engine::Ref<engine::tween::TweenPlayer>> absorbedAttackTextAnimator;  // at start
  // The show/hide animation; the label's own tween player when not configured.
  engine::Ref<engine::tween::TweenPlayer> displayingHandler;
  float panelMinScale = 0.8f, panelStandardScale = 1.f, panelMaxScale = 1.5f;
  glm::vec3 posAtMinScale{0.f, 1.6f, 0.f}, posAtStandardScale{0.f, 2.2f, 0.f},
      posAtMaxScale{0.f, 4.f, 0.f};
  float minScale = 0.8f, atkAtMinScale = 1.f, maxScale = 1.5f, atkAtMaxScale = 100.f;
  float posLerpPos = 0.f;

  int CurrentDisplayPower() const { return currentDisplayPower_; }
  // Shown, or on its way in (a label playing its hide animation is not displaying).
  bool IsDisplaying() const { return displaying_ && gameObject().activeSelf(); }
  bool IsTweenPlayerPlaying() const { return isTweenPlayerPlaying_; }
  // The show/hide player's first animation when it is a scale.
  engine::tween::ScaleAnimation* tweenTransformScale();

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  void UpdatePlayerPowerInstantly(int value);
  void UpdatePlayerPowerOverTime(int destination, float duration);
  void UpdateScale();
  void UpdateHeight();
  void UpdatePanelSizeAndPos();
  void SetPanelToMax();
  void ToggleDisplaying(bool showing);
  void OnAbsorbingAttack(int value);
  void OnTweenPlayerArrived() { isTweenPlayerPlaying_ = false; }

  // The panel's scale and local position for the hero's current size.
  float TargetScale() const;
  glm::vec3 TargetPosition() const;

 private:
  void show(int value);
  float sizeFraction(bool& large) const;
  void scaleTo(float s);
  void moveTo(const glm::vec3& p);
  engine::tween::TweenPlayer* handler();
  void listenToPopUps();

  int currentDisplayPower_ = 0;
  bool isTweenPlayerPlaying_ = false;
  bool displaying_ = false;
  bool listening_ = false;
  engine::tween::TweenRef counter_, scaleTween_, moveTween_;
};
