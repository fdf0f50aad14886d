#pragma once
#include "track/HazardObstacle.h"

// A hazard with a scanning volume ahead of it and a death box around its body: once the scan
// has seen the hero it moves on its own axis at movingSpeed, for good (until it is switched
// off); its death box is a fatal contact. A hazard with isMoving off never moves.
class ScanningHazard : public HazardObstacle {
 public:
  DYING_TYPE dyingType = DYING_TYPE::FORCED_BACK;
  bool isMoving = false;    // may it move at all (content switches it on)
  float movingSpeed = 5.f;  // units per second

  bool Movable() const { return movable_; }

  void update() override;

 protected:
  void reflectScanning(engine::FieldIO& io);
  void Detected() {
    if (isMoving) movable_ = true;
  }
  // The local direction of travel.
  virtual glm::vec3 LocalDirection() const = 0;

 private:
  bool movable_ = false;
};
