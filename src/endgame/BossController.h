#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/EndgameTypes.h"

// On each boss model: its type and its animation controller. The hit effects and the shell mesh
// come with the boss fight work.
class BossController : public engine::Component {
 public:
  BOSS_TYPE bossType = BOSS_TYPE::USUAL_BOSS;
  engine::Ref<engine::animation::Animator> selfAnimator;

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "bossType", bossType);
    engine::field(io, "selfAnimator", selfAnimator);
  }
};
