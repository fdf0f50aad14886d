#pragma once
#include <cstdint>
#include <string_view>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace engine::camera {

// Where a virtual camera puts itself. Transposer: at its follow target plus `followOffset`
// (world axes, or the target's own axes), damped per axis. HardLockToTarget: exactly at the
// follow target. DoNothing (and any mode without a follow target): where its object is.
enum class CameraBody { DoNothing, Transposer, HardLockToTarget };
// Where it looks. Composer: at its look-at target plus `lookAtOffset`, damped. SameAsFollowTarget:
// the follow target's rotation. DoNothing (and any mode without its target): its object's.
enum class CameraAim { DoNothing, Composer, SameAsFollowTarget };
enum class FollowSpace { World, Target };

}  // namespace engine::camera

template <>
struct engine::EnumNames<engine::camera::CameraBody> {
  static constexpr std::string_view names[] = {"DoNothing", "Transposer", "HardLockToTarget"};
};
template <>
struct engine::EnumNames<engine::camera::CameraAim> {
  static constexpr std::string_view names[] = {"DoNothing", "Composer", "SameAsFollowTarget"};
};
template <>
struct engine::EnumNames<engine::camera::FollowSpace> {
  static constexpr std::string_view names[] = {"World", "Target"};
};

namespace engine::camera {

class CameraNoise;

// A camera rig the camera brain can make live: it computes a camera state (pose and lens) from
// its targets every time the brain evaluates it, writes that pose to its own object, and adds
// the noise of a CameraNoise on the same object. The enabled camera with the highest priority is
// live; among equals, the one enabled last. Content:
//   {"type": "VirtualCamera", "priority": 10, "follow": {"object": "Hero"}, "lookAt": ...,
//    "lens": {"fieldOfView": 55, "farClipPlane": 300}, "body": "Transposer",
//    "followSpace": "World", "followOffset": [0, 6.5, -9.5], "followAxes": [0, 1, 1],
//    "lowestTargetHeight": -1, "followDamping": [0, 0.4, 0], "aim": "DoNothing",
//    "lookAtOffset": [0, 1, 0], "aimDamping": 0}
class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  LensSettings lens;

  CameraBody body = CameraBody::Transposer;
  FollowSpace followSpace = FollowSpace::World;
  glm::vec3 followOffset{0.f, 2.f, -10.f};
  // World space: per axis, 1 follows the target, 0 stays on the world's axis line (a runner's
  // camera keeps to the track's centre line with x 0).
  glm::vec3 followAxes{1.f};
  // World space: a target below this height is followed as if at it (a falling hero is watched
  // from the track).
  float lowestTargetHeight = -1.0e6f;
  glm::vec3 followDamping{0.f};  // seconds to close most of a gap, per world axis; 0 snaps

  CameraAim aim = CameraAim::Composer;
  glm::vec3 lookAtOffset{0.f};
  float aimDamping = 0.f;  // seconds

  // The state of the last evaluation (pose with noise, lens).
  const CameraState& state() const { return state_; }
  CameraNoise* noise() const { return noise_.get(); }
  void setNoise(CameraNoise* noise);
  // When the camera was last enabled, in the order of the engine's cameras (higher is later).
  uint64_t activationOrder() const { return activation_; }

  // Moves the camera on by dt seconds: its pose follows its targets (damped), its noise advances.
  void evaluate(float dt);
  // The next evaluation starts from the ideal pose instead of damping towards it.
  void resetDamping() { hasPrevious_ = false; }

  void reflect(FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class VirtualCameraRegistry;
  friend class CameraBrain;
  glm::vec3 bodyPosition(float dt) const;
  glm::quat aimRotation(const glm::vec3& position, float dt) const;

  Ref<CameraNoise> noise_;
  CameraState state_;
  glm::vec3 rawPosition_{0.f};
  glm::quat rawRotation_{1.f, 0.f, 0.f, 0.f};
  bool hasPrevious_ = false;
  uint64_t activation_ = 0;
  uint64_t evaluatedIn_ = 0;  // the brain pass that last evaluated it
};

}  // namespace engine::camera
