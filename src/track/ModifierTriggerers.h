#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Jumper;
class LaneSwitcher;
class MovementSpeedChanger;
namespace engine {
class Collider;
}

// The trigger volumes of the track modifiers. The jumper's and the speed zone's call their
// controller directly; the lane switcher's and the seesaw's look the interface up on their
// controller object at each contact.

// The jumper's take-off volume: the hero's body entering it jumps.
class JumperTriggerer : public engine::Component {
 public:
  engine::Ref<Jumper> jumperController;
  void reflect(engine::FieldIO& io) override;
  void onTriggerEnter(engine::Collider& other) override;
};

// The lane switcher's fall volume, under the gap the platform crosses.
class LaneSwitcherTriggerer : public engine::Component {
 public:
  engine::Ref<LaneSwitcher> laneSwitcherController;
  void reflect(engine::FieldIO& io) override;
  void onTriggerEnter(engine::Collider& other) override;
};

// The seesaw's base.
class SeesawTriggerer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> seesawController;
  void reflect(engine::FieldIO& io) override;
  void onTriggerEnter(engine::Collider& other) override;
};

// The speed zone: every collider entering or leaving goes to the changer, which checks the tag.
class MSChangerTriggerer : public engine::Component {
 public:
  engine::Ref<MovementSpeedChanger> movementSpeedChanger;
  void reflect(engine::FieldIO& io) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};
