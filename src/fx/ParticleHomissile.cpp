/*
 * Steers live particles to a target by overwriting their positions. While the delay runs,
 * lateUpdate() records where each particle is; once StartAfterDelay() sets IsRunning, those
 * records become the start points, and the shared clock curentSample decides how far along its
 * line each particle sits. Both lateUpdate() and onDestroy() can report completion, and
 * CompleteHome keeps the second from repeating the first.
 */
#include "fx/ParticleHomissile.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

void ParticleHomissile::reflect(engine::FieldIO& io) {
  engine::field(io, "Target", Target);
  engine::field(io, "destination", destination);
  engine::field(io, "Force", Force);
  engine::field(io, "delay", delay);
}

void ParticleHomissile::onEnable() {
  IsRunning = false;
  // Cancels a wait left from an earlier enable, which could otherwise start the flight before the
  // new delay is over.
  stopCoroutine(delayRoutine_);
  delayRoutine_ = startCoroutine(StartAfterDelay());
}

void ParticleHomissile::onDisable() { stopCoroutine(delayRoutine_); }

void ParticleHomissile::onDestroy() {
  if (CompleteHome || !onCompleteHome) return;
  CompleteHome = true;
  // Running a local keeps the callable alive even if the callback replaces or clears
  // onCompleteHome.
  auto complete = std::move(onCompleteHome);
  complete();
}

engine::Coroutine ParticleHomissile::StartAfterDelay() {
  const engine::WaitForSeconds wait{delay};
  co_await wait;
  IsRunning = true;
}

glm::vec3 ParticleHomissile::destinationInSimulationSpace(const engine::ParticleSystem& ps) const {
  // An effect on the UI flies in its element's space to a point of the design canvas: the
  // target element's pivot, or `destination` read as design pixels.
  if (auto* mine = getComponent<engine::ui::RectTransform>()) {
    glm::vec2 design = destination;
    if (Target) {
      auto* theirs = Target->gameObject().getComponent<engine::ui::RectTransform>();
      design = theirs ? theirs->designPivot() : glm::vec2(Target->position());
    }
    const engine::ui::Affine2 toDesign = mine->frame().toDesign;
    // A frame that cannot be inverted falls through to the world-space path below.
    if (toDesign.invertible()) return glm::vec3(toDesign.inverse().apply(design), 0.f);
  }
  const glm::vec3 world = Target ? Target->position() : glm::vec3(destination, 0.f);
  switch (ps.simulationSpace) {
    case engine::ParticleSimulationSpace::World:
      return world;
    case engine::ParticleSimulationSpace::Custom:
      if (auto* space = ps.customSimulationSpace.get()) return space->inverseTransformPoint(world);
      break;
    case engine::ParticleSimulationSpace::Local:
      break;
  }
  // Reached for Local space, and also for Custom space when its transform is missing.
  return transform().inverseTransformPoint(world);
}

void ParticleHomissile::lateUpdate() {
  auto* ps = getComponent<engine::ParticleSystem>();
  if (!ps) return;
  const auto& live = ps->particles();
  if (!IsRunning) {
    // Rebuilt on each waiting frame, so the flight starts from the positions of the last one.
    cachePos.clear();
    for (const auto& p : live) cachePos[p.id] = glm::vec2(p.position);
    return;
  }
  curentSample += engine::Engine::get().time().deltaTime();
  // Written as a negation so that NaN is caught along with zero and negative values, before the
  // division by Force.
  if (!(Force > 0.f)) {
    if (!warnedForce_)
      spdlog::warn("ParticleHomissile on \"{}\": Force must be above 0", gameObject().name());
    warnedForce_ = true;
    return;
  }
  const glm::vec2 to = glm::vec2(destinationInSimulationSpace(*ps));
  ps->getParticles(scratch_);
  bool arrived = false;
  for (auto& p : scratch_) {
    // A particle born after the flight began starts from where it is.
    auto [it, added] = cachePos.try_emplace(p.id, glm::vec2(p.position));
    const glm::vec2 from = it->second;
    // Three units at Force 6 take 0.5 s, so at curentSample 0.25 the particle is halfway. The
    // target is read again each frame while the start stays fixed, so a moving target is still
    // met. A zero distance counts as arrived without dividing.
    const float duration = glm::distance(from, to) / Force;
    const float progress = duration > 0.f ? curentSample / duration : 1.f;
    const glm::vec2 at = from + (to - from) * std::clamp(progress, 0.f, 1.f);
    p.position = glm::vec3(at, 0.f);
    if (progress >= 1.f) {
      p.remainingLifetime = 0.f;
      arrived = true;
    }
  }
  ps->setParticles(scratch_);
  // Ids of dead particles pile up in the map. With 10 live particles it is rebuilt once it holds
  // more than 36 entries.
  if (cachePos.size() > scratch_.size() * 2 + 16) {  // forget particles that died long ago
    std::unordered_map<uint32_t, glm::vec2> kept;
    for (const auto& p : scratch_) kept[p.id] = cachePos[p.id];
    cachePos = std::move(kept);
  }
  if (arrived && !CompleteHome) {
    // Set before the call, so a callback that destroys this object does not lead onDestroy() to
    // report a second time.
    CompleteHome = true;
    if (onCompleteHome) onCompleteHome();
  }
}
