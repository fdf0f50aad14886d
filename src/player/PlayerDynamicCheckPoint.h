#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

// A checkpoint on the track: where a revived hero comes back, and on which lane.
class PlayerDynamicCheckPoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> respawnPoint;  // own object when none
  int targetLane = 0;

  engine::Transform& RespawnPoint() {
    return respawnPoint ? respawnPoint->transform() : transform();
  }
  void reflect(engine::FieldIO& io) override {
    engine::field(io, "respawnPoint", respawnPoint);
    engine::field(io, "targetLane", targetLane);
  }
};

// The checkpoint's trigger volume (a child of the checkpoint): the hero passing it records the
// checkpoint.
class DynamicCheckpointCollider : public engine::Component {
 public:
  engine::Ref<PlayerDynamicCheckPoint> checkPoint;  // the parent's, taken at the start step
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};
