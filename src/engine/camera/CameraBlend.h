#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/tween/scene/ContentCurve.h"

namespace engine::camera {

// How the view moves from the outgoing camera to the incoming one. The eased styles name the
// shape of the move: EaseIn eases into the incoming camera (leaves the outgoing one at speed),
// EaseOut the reverse; HardIn leaves gently and arrives fast, HardOut the reverse.
enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

}  // namespace engine::camera

template <>
struct engine::EnumNames<engine::camera::CameraBlendStyle> {
  static constexpr std::string_view names[] = {"Cut",    "EaseInOut", "EaseIn", "EaseOut",
                                               "HardIn", "HardOut",   "Linear", "Custom"};
};

namespace engine::camera {

// A blend's style and length. A Custom blend follows its curve, whose key range is stretched
// over the blend (an empty curve eases in and out). A Cut, or a time of 0 or less, switches at
// once.
struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2.f;  // seconds
  tween::ContentCurve customCurve;

  bool isCut() const { return style == CameraBlendStyle::Cut || time <= 0.f; }
  // How much of the incoming camera shows at `elapsed` seconds into the blend, 0..1.
  float weightAt(float elapsed) const;
  // Content: "style", "time", "customCurve".
  void reflect(FieldIO& io);
};

// The name that stands for any camera in a blend entry.
inline constexpr std::string_view kAnyCamera = "**ANY CAMERA**";

// One entry of a custom blend list: the blend from one camera to another, by their object
// names. Content: {"from": "Normal Camera", "to": "Jumping Camera", "style": "EaseInOut",
// "time": 0.35}.
struct CameraBlendEntry {
  std::string from;
  std::string to;
  CameraBlendDefinition blend;
  void reflect(FieldIO& io);
};

// The blend from `from` to `to`: the first entry naming both, else the first from any camera
// to `to`, else the first from `from` to any camera, else the default.
const CameraBlendDefinition& findBlend(std::span<const CameraBlendEntry> entries,
                                       const CameraBlendDefinition& fallback, std::string_view from,
                                       std::string_view to);

}  // namespace engine::camera
