#include "engine/feedback/FeedbackServices.h"

#include "engine/core/Component.h"

namespace engine::feedback {
namespace {
struct Services {
  std::weak_ptr<ICameraShaker> shaker;
  std::weak_ptr<ISoundPlayer> sound;
  std::weak_ptr<IHaptics> haptics;
};
Services& services() {
  static Services s;
  return s;
}
// A service that is a destroyed component is gone, even while something still holds it.
template <class T>
std::shared_ptr<T> alive(const std::weak_ptr<T>& w) {
  auto p = w.lock();
  if (auto* c = dynamic_cast<const Component*>(p.get()); c && c->isDestroyed()) return nullptr;
  return p;
}
}  // namespace

void FeedbackServices::setCameraShaker(std::weak_ptr<ICameraShaker> s) {
  services().shaker = std::move(s);
}
void FeedbackServices::setSoundPlayer(std::weak_ptr<ISoundPlayer> s) {
  services().sound = std::move(s);
}
void FeedbackServices::setHaptics(std::weak_ptr<IHaptics> s) { services().haptics = std::move(s); }
std::shared_ptr<ICameraShaker> FeedbackServices::cameraShaker() { return alive(services().shaker); }
std::shared_ptr<ISoundPlayer> FeedbackServices::soundPlayer() { return alive(services().sound); }
std::shared_ptr<IHaptics> FeedbackServices::haptics() { return alive(services().haptics); }
void FeedbackServices::clear() { services() = {}; }

}  // namespace engine::feedback
