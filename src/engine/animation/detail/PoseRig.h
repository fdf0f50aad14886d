#pragma once
// Private to the animation module: the children a controller's curves drive, their sampled
// poses, and event passage and dispatch shared by the animator and the legacy clip player.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace engine::animation::detail {

struct BonePose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};
};
using Pose = std::vector<BonePose>;

class PoseRig {
 public:
  // The bone of a path (added when new); marks the property as driven.
  int bone(std::string_view path, CurveProperty property);
  size_t size() const { return bones_.size(); }
  void clear();
  // Resolves the paths below root and remembers their rest pose; a missing child is reported
  // once (naming owner) and left alone.
  void bind(GameObject& root, std::string_view owner);
  bool bound() const { return bound_; }
  void unbind() { bound_ = false; }
  void restPose(Pose& out) const;
  // Writes the driven properties of each bone that still exists.
  void apply(const Pose& pose) const;

 private:
  struct Bone {
    std::string path;
    Ref<Transform> target;
    bool position = false, rotation = false, scale = false;
    BonePose rest;
    bool reported = false;  // missing child already reported
  };
  std::vector<Bone> bones_;
  bool bound_ = false;
};

// Bone index of each curve of a clip in a rig.
std::vector<int> bindCurves(PoseRig& rig, const AnimationClip& clip);
// Writes the clip's values at a clip-local time over pose.
void sampleClip(const AnimationClip& clip, double localTime, const std::vector<int>& curveBones,
                Pose& pose);
// out = from blended towards to by w (0..1); out may be to.
void blendPose(const Pose& from, const Pose& to, float w, Pose& out);

// The events the playback time passes going from `from` to `to`: forward [from, to), backward
// (to, from], once per loop pass, in the order they are passed.
void collectEvents(const AnimationClip& clip, double from, double to,
                   std::vector<const AnimationEventKey*>& out);

// Offers an event to the enabled components of obj in order until one handles it. Reports an
// event nobody handles once per name in `warned`.
void dispatchEvent(GameObject& obj, const AnimationEventKey& event,
                   std::vector<std::string>& warned);

}  // namespace engine::animation::detail
