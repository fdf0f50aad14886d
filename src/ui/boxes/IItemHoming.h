#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "core/BaseItem.h"

namespace engine {
class Transform;
}

namespace Runner::Core::UI {

// A place on screen that granted items fly to: the on-screen counter of one item. Positions on
// the UI are design pixels (1080 x 1920, top-left origin, y down).
class IItemHoming {
 public:
  virtual ~IItemHoming() = default;
  virtual engine::Transform* TargetTransfrom() = 0;
  virtual glm::vec2 PositionTarget() = 0;
  // The item it counts; none when it counts nothing yet.
  virtual std::shared_ptr<BaseItem> MainItem() = 0;
};

}  // namespace Runner::Core::UI
