#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics_scene/BoxCollider.h"
#include "engine/tween/scene/TweenPlayer.h"

class Princess;

// The princess's jail on top of the castle. Starting its scenario plays its cinematic (the doors
// open), the princess's soundtrack and the doors' sound. Switched on when the boss dies in the
// princess finale; it slides into place when the boss kneels.
class EndgameJail : public engine::Component {
 public:
  engine::Ref<Princess> princessController;

  void reflect(engine::FieldIO& io) override;
  void start() override;

  void StartScenario();

 private:
  engine::tween::TweenPlayer* cinematic();
  engine::Ref<engine::tween::TweenPlayer>
      cinematicTweenPlayer;  // its own, found at the first frame
};

// A volume on the elevator's way up: the hero passing it plays the elevator's point sound.
class EndgameJailGoldLevel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> goldFX;  // not played

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::BoxCollider> selfCollider;  // its own, found at the first frame
};
