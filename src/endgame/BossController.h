#pragma once
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Primitive.h"
#include "engine/render_scene/MeshRenderer.h"
#include "flow/EndgameTypes.h"

class TreasureBossVfx;

// On each boss template: its type, its model's animation controller, the effect of a blow on
// each vulnerable part (upper, centre, lower body) and the mesh its shell leaves behind in the
// boss-shell finale. A treasure boss also carries its TreasureBossVfx, fetched when it is made.
class BossController : public engine::Component {
 public:
  BOSS_TYPE bossType = BOSS_TYPE::USUAL_BOSS;
  std::vector<engine::Ref<engine::GameObject>> beingHitFx;  // by USUAL_BOSS_VULNERABLE_PART
  engine::Ref<engine::animation::Animator> selfAnimator;
  engine::render::Primitive bossShellMesh = engine::render::Primitive::Sphere;

  ::TreasureBossVfx* TreasureBossVfx() const { return treasureBossVfx_.get(); }
  void SetTreasureBossVfx(::TreasureBossVfx* v);

  void reflect(engine::FieldIO& io) override;

 private:
  engine::Ref<::TreasureBossVfx> treasureBossVfx_;
};
