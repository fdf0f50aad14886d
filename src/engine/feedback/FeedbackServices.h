#pragma once
#include <memory>

#include "engine/feedback/CameraShaker.h"
#include "engine/feedback/Haptics.h"
#include "engine/feedback/SoundPlayer.h"

namespace engine::feedback {

// Where feedback elements find the camera shaker, the sound player and the haptics of the
// running engine (each engine has its own set, kept in its service slot). Held weakly: a
// service that goes away reads as none, and elements needing it do nothing (reported once per
// kind of service and engine).
//   FeedbackServices::setCameraShaker(std::static_pointer_cast<CamerasController>(shared_from_this()));
class FeedbackServices {
 public:
  static void setCameraShaker(std::weak_ptr<ICameraShaker> s);
  static void setSoundPlayer(std::weak_ptr<ISoundPlayer> s);
  static void setHaptics(std::weak_ptr<IHaptics> s);
  static std::shared_ptr<ICameraShaker> cameraShaker();
  static std::shared_ptr<ISoundPlayer> soundPlayer();
  static std::shared_ptr<IHaptics> haptics();
  static void clear();

  enum class Kind { CameraShaker, SoundPlayer, Haptics };
  // Logs once per engine that an element needed a service of this kind and found none.
  static void reportMissing(Kind kind, const char* message);
};

}  // namespace engine::feedback
