#pragma once
#include <memory>

#include "engine/feedback/CameraShaker.h"
#include "engine/feedback/Haptics.h"
#include "engine/feedback/SoundPlayer.h"

namespace engine::feedback {

// Where feedback elements find the camera shaker, the sound player and the haptics. Held
// weakly: a service that goes away reads as none, and elements needing it do nothing (reported
// once per kind of service).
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
};

}  // namespace engine::feedback
