#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventArg.h"
#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"

namespace engine::animation {

// Which local pose value of a child a curve drives. Rotation curves are Euler degrees in the
// content's axis order (Z, then X, then Y).
enum class CurveProperty { Position, Rotation, Scale };
// Smooth: tangents from the neighbouring keys (flat at the ends, seamless on loops whose first
// and last keys match); Linear: straight segments; Constant: each key holds until the next.
enum class CurveInterpolation { Smooth, Linear, Constant };

}  // namespace engine::animation

namespace engine {
template <>
struct EnumNames<animation::CurveProperty> {
  static constexpr const char* names[] = {"Position", "Rotation", "Scale"};
};
template <>
struct EnumNames<animation::CurveInterpolation> {
  static constexpr const char* names[] = {"Smooth", "Linear", "Constant"};
};
}  // namespace engine

namespace engine::animation {

// A key of a 3-channel curve: {"t": seconds, "v": [x, y, z], "in": [...], "out": [...]}.
// Tangents (value per second) are optional; missing ones follow the curve's interpolation.
struct CurveKey {
  float time = 0.f;
  glm::vec3 value{0.f};
  glm::vec3 inTangent{0.f}, outTangent{0.f};
  bool hasIn = false, hasOut = false;
  void reflect(FieldIO& io);
};

// A keyframed local position, rotation or scale of the child at `path` ("Body/ArmR"; "" or "."
// is the animated object itself).
struct TransformCurve {
  std::string path;
  CurveProperty property = CurveProperty::Position;
  CurveInterpolation interpolation = CurveInterpolation::Smooth;
  std::vector<CurveKey> keys;
  void reflect(FieldIO& io);

  // Tangents actually used, filled by AnimationClip::prepare.
  std::vector<glm::vec3> inSlopes, outSlopes;
  glm::vec3 evaluate(float time) const;
};

// An operation called on the animated object's components when the clip time passes `time`.
struct AnimationEventKey {
  float time = 0.f;
  std::string function;
  AnimationEventArg arg;
  void reflect(FieldIO& io);
};

// A clip: its length, whether it loops, its events and its curves. Used inline in controller
// states and as an asset of its own ("AnimationClip") for legacy clip players.
class AnimationClip : public Asset {
 public:
  float length = 1.f;  // seconds
  bool loop = false;
  std::vector<AnimationEventKey> events;
  std::vector<TransformCurve> curves;

  void reflect(FieldIO& io) override;
  void onAfterDeserialize() override { prepare(); }
  // Sorts keys and events, computes tangents and repairs what is out of range, returning the
  // problems found (logged when `log`). Players prepare a clip built by code on first use.
  const std::vector<std::string>& prepare(bool log = true);
  bool prepared() const { return prepared_; }
  const std::vector<std::string>& problems() const { return problems_; }

  // The time inside the clip for a playback time (wrapped when looping, else clamped).
  double localTime(double playbackTime) const;

 private:
  std::vector<std::string> problems_;
  bool prepared_ = false;
};

}  // namespace engine::animation
