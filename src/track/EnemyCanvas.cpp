/*
 * Shows a power number and animates it with at most one running counter; both updates stop the
 * previous counter first, so an old one cannot overwrite the newer value.
 */
#include "track/EnemyCanvas.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/tween/scene/SceneTweens.h"

void EnemyCanvas::reflect(engine::FieldIO& io) { engine::field(io, "powerText", powerText); }

// The counter's callbacks hold this object's pointer, so they must not outlive it.
void EnemyCanvas::onDestroy() { counter_.kill(); }

void EnemyCanvas::show() {
  if (auto* t = powerText.get()) t->setText(std::to_string(currentDisplayPower_));
}

void EnemyCanvas::UpdatePowerInstantly(int value) {
  counter_.kill();
  currentDisplayPower_ = value;
  show();
}

void EnemyCanvas::UpdatePowerOverTime(int attack, float duration) {
  counter_.kill();
  counter_ = engine::tween::valueTo(
                 static_cast<engine::Component&>(*this), [this] { return currentDisplayPower_; },
                 [this](int v) {
                   currentDisplayPower_ = v;
                   show();
                 },
                 attack, duration)
                 .onComplete([this, attack] {
                   // Sets the exact target at the end, whatever value the last step delivered.
                   currentDisplayPower_ = attack;
                   show();
                 });
}
