#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace engine {
class Camera;
}

namespace engine::camera {

class VirtualCamera;

// When the brain moves the main camera. SmartUpdate: in its own late update, with the other
// components' late updates. LateUpdate: after every component's late update (and the tweens),
// so after all other per-frame movement. FixedUpdate: after each physics step.
enum class BrainUpdateMethod { FixedUpdate, LateUpdate, SmartUpdate };

}  // namespace engine::camera

template <>
struct engine::EnumNames<engine::camera::BrainUpdateMethod> {
  static constexpr std::string_view names[] = {"FixedUpdate", "LateUpdate", "SmartUpdate"};
};

namespace engine::camera {

// Sits on the main camera and drives it: it keeps the highest-priority virtual camera live
// (ties: the one enabled last), and when that changes it blends from the previous view to the
// new one by its custom blend list (see findBlend), or its default blend. A new switch during a
// blend blends from the blend in progress; both cameras of a blend keep moving with their
// targets, even once disabled. Every pass writes the blended state to its object's pose and its
// Camera's lens, which is what the renderer draws. With no virtual camera it leaves the main
// camera alone. Content:
//   {"type": "CameraBrain", "updateMethod": "SmartUpdate", "ignoreTimeScale": false,
//    "defaultBlend": {"style": "EaseInOut", "time": 1},
//    "customBlends": [{"from": "Normal Camera", "to": "Jumping Camera", "style": "EaseInOut",
//                      "time": 0.35}, ...]}
class CameraBrain : public Component {
 public:
  BrainUpdateMethod updateMethod = BrainUpdateMethod::SmartUpdate;
  bool ignoreTimeScale = false;  // blends and damping in real time
  CameraBlendDefinition defaultBlend;
  std::vector<CameraBlendEntry> customBlends;

  // The live virtual camera (none before the first pass or when there never was one).
  VirtualCamera* ActiveVirtualCamera() const;
  bool IsBlending() const { return count_ > 1; }
  struct ActiveBlend {
    VirtualCamera* from = nullptr;  // none when blending out of an earlier blend
    VirtualCamera* to = nullptr;
    CameraBlendDefinition definition;
    float elapsed = 0.f;
    float weight = 0.f;
  };
  // The blend into the live camera, while one runs.
  std::optional<ActiveBlend> activeBlend() const;
  // The state the last pass gave the main camera.
  const CameraState& outputState() const { return output_; }
  bool hasOutput() const { return count_ > 0; }
  // The blend a switch between two cameras (by object name) would use.
  const CameraBlendDefinition& blendBetween(std::string_view from, std::string_view to) const;

  // One pass: picks the live camera, advances the blends by dt, evaluates the cameras involved
  // and writes the result. The frame loop calls it by the update method.
  void updateCameras(float dt);

  void reflect(FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  // One camera of the blend stack: the base, or one blending in over everything below it.
  struct Layer {
    Ref<VirtualCamera> camera;  // none: a frozen state (an interrupted blend, or a lost camera)
    CameraState last;
    CameraBlendDefinition blend;  // Cut for the base
    float elapsed = 0.f;
    float weight() const { return blend.weightAt(elapsed); }
  };
  static constexpr size_t kMaxLayers = 4;

  void transitionTo(VirtualCamera& next);
  void collapseFinished();
  const CameraState& evaluate(Layer& layer, float dt, uint64_t pass);
  void writeOutput();
  float frameStep() const;

  std::array<Layer, kMaxLayers> layers_{};
  size_t count_ = 0;
  CameraState output_;
  Ref<Camera> camera_;
  int fixedHook_ = 0, renderHook_ = 0;
};

}  // namespace engine::camera
