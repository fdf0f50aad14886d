#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace engine {

class Camera;

// The scene visibility optimiser: while it knows a camera, the scene renderer leaves out every
// mesh whose bounds lie wholly outside that camera's view volume. The game tells it the level's
// camera once the level has started, and when a level is loading: the camera it knows belongs
// to the level going away, so it forgets it and culls nothing until it is given the next one.
// One per engine is used (the first enabled); without one nothing is culled.
//   {"type": "VisibilityOptimizer", "camera": {"object": "Cameras/Main Camera"}}
class VisibilityOptimizer : public Component {
 public:
  void setCamera(Camera* camera);
  Camera* camera() const;
  void setLevelLoading(bool loading);
  bool levelLoading() const { return loading_; }
  // The camera whose view culls, or none while a level loads or no live, enabled camera is known.
  Camera* cullingCamera() const;

  void reflect(FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

 private:
  Ref<Camera> camera_;
  bool loading_ = false;
};

}  // namespace engine
