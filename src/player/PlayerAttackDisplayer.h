#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

// The power label floating over the hero, and the "+N" pop-ups of absorbed attack.
// Its size and height follow the hero's size. Showing and hiding switch the label's object on
// and off (the show/hide animation is content for later).
class PlayerAttackDisplayer : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> powerText;
  // Pop-up labels (objects, each with an optional text) for absorbed attack.
  std::vector<engine::Ref<engine::GameObject>> absorbedAttackText;
  float absorbedAttackPopupDuration = 1.f;  // how long a pop-up stays up
  float panelMinScale = 0.8f, panelStandardScale = 1.f, panelMaxScale = 1.5f;
  glm::vec3 posAtMinScale{0.f, 1.6f, 0.f}, posAtStandardScale{0.f, 2.2f, 0.f},
      posAtMaxScale{0.f, 4.f, 0.f};
  float minScale = 0.8f, atkAtMinScale = 1.f, maxScale = 1.5f, atkAtMaxScale = 100.f;
  float posLerpPos = 0.f;

  int CurrentDisplayPower() const { return currentDisplayPower_; }
  bool IsDisplaying() const { return gameObject().activeSelf(); }

  void reflect(engine::FieldIO& io) override;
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

  int currentDisplayPower_ = 0;
  bool isTweenPlayerPlaying_ = false;
  engine::tween::TweenRef counter_, scaleTween_, moveTween_;
};
