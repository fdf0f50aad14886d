#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

// The power number over an enemy's head; during a fight it counts down to the new power.
class EnemyCanvas : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> powerText;

  int CurrentDisplayPower() const { return currentDisplayPower_; }

  void reflect(engine::FieldIO& io) override;
  void onDestroy() override;

  void UpdatePowerInstantly(int _value);
  // Counts the shown number from where it is to _attack over _duration seconds.
  void UpdatePowerOverTime(int _attack, float _duration);

 private:
  void show();

  int currentDisplayPower_ = 0;
  engine::tween::TweenRef counter_;
};
