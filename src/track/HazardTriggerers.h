#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "track/Triggerables.h"

namespace engine {
class Collider;
}

// The trigger volumes of the hazards. Each reacts only to the hero's body (tag "Player")
// entering its own volume, looks the interface up on its controller object at that contact and
// calls one operation on it. A missing controller or interface makes the contact do nothing.

bool IsHeroBody(const engine::Collider& other);

// A triggerer calling one operation of interface I on the object its `Key` field names.
template <class I, void (I::*Op)(), const char* Key>
class SingleOperationTriggerer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> controller;

  void reflect(engine::FieldIO& io) override { engine::field(io, Key, controller); }
  void onTriggerEnter(engine::Collider& other) override {
    if (!IsHeroBody(other)) return;
    if (auto* target = FindTriggerable<I>(controller.get())) (target->*Op)();
  }
};

namespace triggerer_keys {
inline constexpr char bouncingBall[] = "bouncingBallController";
inline constexpr char cylinderObstacle[] = "cylinderObstacleController";
inline constexpr char flatCylinder[] = "flatCylinderController";
inline constexpr char fence[] = "fenceController";
inline constexpr char wall[] = "wallController";
inline constexpr char rotatingAxe[] = "rotatingAxeController";
inline constexpr char saw[] = "sawController";
inline constexpr char pit[] = "pitController";
inline constexpr char seesaw[] = "seesawController";
}  // namespace triggerer_keys

class BouncingBallTriggerer
    : public SingleOperationTriggerer<IBouncingBallTriggerable,
                                      &IBouncingBallTriggerable::OnCollidedWithPlayer,
                                      triggerer_keys::bouncingBall> {};
class CylinderObstacleTriggerer
    : public SingleOperationTriggerer<ICylinderObstacleTriggerable,
                                      &ICylinderObstacleTriggerable::OnCollidedWithPlayer,
                                      triggerer_keys::cylinderObstacle> {};
class FlatCylinderTriggerer
    : public SingleOperationTriggerer<IFlatCylinderTriggerable,
                                      &IFlatCylinderTriggerable::OnCollidedWithPlayer,
                                      triggerer_keys::flatCylinder> {};
class FenceTriggerer
    : public SingleOperationTriggerer<IFenceTriggerable, &IFenceTriggerable::OnTriggeredAlert,
                                      triggerer_keys::fence> {};
class WallTriggerer
    : public SingleOperationTriggerer<IWallTriggerable, &IWallTriggerable::OnTriggeredAlert,
                                      triggerer_keys::wall> {};
class RotatingAxeTriggerer
    : public SingleOperationTriggerer<IRotatingAxeTriggerable,
                                      &IRotatingAxeTriggerable::OnTriggeredAlert,
                                      triggerer_keys::rotatingAxe> {};
class SawTriggerer
    : public SingleOperationTriggerer<ISawTriggerable, &ISawTriggerable::OnTriggeredAlert,
                                      triggerer_keys::saw> {};
class PitTriggerer
    : public SingleOperationTriggerer<IPitTriggerable, &IPitTriggerable::OnPlayerCollided,
                                      triggerer_keys::pit> {};

// A hammer's head or body volume: bodyCollider wins over headCollider; neither does nothing.
class HammerTriggerer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hammerController;
  bool bodyCollider = false;
  bool headCollider = false;

  void reflect(engine::FieldIO& io) override;
  void onTriggerEnter(engine::Collider& other) override;
};

// A scanning hazard's volume: the scan ahead (scanningForPlayer) or the death box around the
// body (deathBox); the scan wins when both are set, neither does nothing.
template <class I>
class ScanningTriggerer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> controller;
  bool scanningForPlayer = false;
  bool deathBox = false;

  void onTriggerEnter(engine::Collider& other) override {
    if (!IsHeroBody(other)) return;
    auto* target = FindTriggerable<I>(controller.get());
    if (!target) return;
    if (scanningForPlayer)
      target->OnPlayerDetected();
    else if (deathBox)
      target->OnPlayerCollided();
  }

 protected:
  void reflectScanning(engine::FieldIO& io, std::string_view controllerKey) {
    engine::field(io, controllerKey, controller);
    engine::field(io, "scanningForPlayer", scanningForPlayer);
    engine::field(io, "deathBox", deathBox);
  }
};

class MobileBulletTriggerer : public ScanningTriggerer<IMobileBulletTriggerable> {
 public:
  void reflect(engine::FieldIO& io) override { reflectScanning(io, "mobileBulletController"); }
};

class SwingLogTriggerer : public ScanningTriggerer<ISwingLogTriggerable> {
 public:
  void reflect(engine::FieldIO& io) override { reflectScanning(io, "swingLogController"); }
};
