#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "player/DyingType.h"

// What every hazard of the track does when the hero touches it: the hero is told (or, in chaos
// form, only plays its chaos-contact feedback), the hazard breaks apart (meshes off, break-up
// effects on) and one second later switches its whole object off. A second entry during that
// second repeats the response, since trigger volumes that are not visible parts stay live.
class HazardObstacle : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> visibleParts;
  std::vector<engine::Ref<engine::GameObject>> destructionVfx;

  // Broken: meshes off, effects on (the object itself goes off one second later).
  bool IsBroken() const { return broken_; }

 protected:
  // "visibleParts" and "destructionVfx".
  void reflectBreakingParts(engine::FieldIO& io);
  // The fatal contact response, reporting `dyingType` unless the hero is in chaos form.
  void FatalContactResponse(DYING_TYPE dyingType);
  engine::Coroutine DelayHiding(float time);
  // Called just before DelayHiding switches the object off.
  virtual void OnHiding() {}

 private:
  bool broken_ = false;
};

// Reports a fatal contact to the hero, if there is one: what it does is the hero's rule.
void ReportFatalDamage(DYING_TYPE dyingType);
