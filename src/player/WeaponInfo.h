/*
 * Carries per-weapon numbers and no behaviour: reflect exposes each under a key equal to its field
 * name, so renaming a key means changing the weapon content too.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

// On each weapon model: the numbers of its perfect strike.
class WeaponInfo : public engine::Component {
 public:
  float perfectStrikeAnimDuration = 1.5f;
  int perfectStrikePartialDamage = 1;
  int perfectStrikeFinalDamage = 1;
  void reflect(engine::FieldIO& io) override {
    engine::field(io, "perfectStrikeAnimDuration", perfectStrikeAnimDuration);
    engine::field(io, "perfectStrikePartialDamage", perfectStrikePartialDamage);
    engine::field(io, "perfectStrikeFinalDamage", perfectStrikeFinalDamage);
  }
};
