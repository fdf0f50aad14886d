#include "engine/feedback/FeedbackServices.h"

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine::feedback {
namespace {
struct Services {
  std::weak_ptr<ICameraShaker> shaker;
  std::weak_ptr<ISoundPlayer> sound;
  std::weak_ptr<IHaptics> haptics;
  bool reported[3] = {false, false, false};
};
// The running engine's set; none without an engine.
Services* services() {
  Engine* e = Engine::current();
  return e ? &e->service<Services>() : nullptr;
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
  if (auto* all = services()) all->shaker = std::move(s);
}
void FeedbackServices::setSoundPlayer(std::weak_ptr<ISoundPlayer> s) {
  if (auto* all = services()) all->sound = std::move(s);
}
void FeedbackServices::setHaptics(std::weak_ptr<IHaptics> s) {
  if (auto* all = services()) all->haptics = std::move(s);
}
std::shared_ptr<ICameraShaker> FeedbackServices::cameraShaker() {
  auto* all = services();
  return all ? alive(all->shaker) : nullptr;
}
std::shared_ptr<ISoundPlayer> FeedbackServices::soundPlayer() {
  auto* all = services();
  return all ? alive(all->sound) : nullptr;
}
std::shared_ptr<IHaptics> FeedbackServices::haptics() {
  auto* all = services();
  return all ? alive(all->haptics) : nullptr;
}
void FeedbackServices::clear() {
  if (auto* all = services()) *all = {};
}

void FeedbackServices::reportMissing(Kind kind, const char* message) {
  auto* all = services();
  bool* reported = all ? &all->reported[int(kind)] : nullptr;
  if (reported && *reported) return;
  // Most machines have nothing to rumble (and headless runs never do): a debug line, not a
  // warning a player would read.
  if (kind == Kind::Haptics)
    spdlog::debug("{}", message);
  else
    spdlog::warn("{}", message);
  if (reported) *reported = true;
}

}  // namespace engine::feedback
