#pragma once
#include "track/HazardObstacle.h"
#include "track/TapToPlayGate.h"

// A hazard with an endless motion loop of tween steps. It waits for the level to start by the
// tap-to-play gate; when destroyed it kills the tween running on its moved object without
// completing it, so no further step starts; switched off after a contact, its loop ends too.
class LoopingHazard : public HazardObstacle {
 public:
  TapToPlayGate gate;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Starts the loop (once: a second call changes nothing, so one tween runs at a time).
  void StartMotion();
  bool IsMoving() const { return moving_; }

 protected:
  // The first step of the loop.
  virtual void BeginLoop() = 0;
  // "stallBeforeIngame", "_OnTapToPlayEvent" and the breaking parts.
  void reflectLoopCommon(engine::FieldIO& io);
  // The object the loop moves (its own by default).
  virtual engine::GameObject* MovedObject() { return &gameObject(); }
  void OnHiding() override;

 private:
  bool moving_ = false;
};
