/*
 * Moves, ages and emits the particles of one system. update passes the scaled frame time to
 * simulate, which first steps the existing particles and then lets advanceEmission walk the loop
 * clock in windows; emitWindow works out what falls due in each and emitOne creates it. This order
 * keeps new particles from being stepped twice, since emitOne already ages them to the end of the
 * frame. emitMatrix_ and stepGravity_ carry the transform and gravity to emitOne, so they must be
 * set before it runs. Positions and velocities are kept in simulation space.
 */
#include "engine/particles/ParticleSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleRegistry.h"

namespace engine {
namespace {
// Shorter loops would make the emission loop spin; editors clamp durations the same way.
constexpr float kMinDuration = 0.001f;
}  // namespace

void ParticleSystem::reflect(FieldIO& io) {
  field(io, "duration", duration);
  field(io, "looping", looping);
  field(io, "startDelay", startDelay);
  field(io, "startLifetime", startLifetime);
  field(io, "startSpeed", startSpeed);
  field(io, "startSize", startSize);
  field(io, "startRotation", startRotation);
  field(io, "startColour", startColour);
  field(io, "gravityModifier", gravityModifier);
  field(io, "simulationSpace", simulationSpace);
  field(io, "customSimulationSpace", customSimulationSpace);
  field(io, "simulationSpeed", simulationSpeed);
  field(io, "useUnscaledTime", useUnscaledTime);
  field(io, "playOnAwake", playOnAwake);
  field(io, "maxParticles", maxParticles);
  field(io, "emissionEnabled", emissionEnabled);
  field(io, "rateOverTime", rateOverTime);
  field(io, "bursts", bursts);
  field(io, "shape", shape);
  field(io, "colourOverLifetime", colourOverLifetime);
  field(io, "sizeOverLifetime", sizeOverLifetime);
  field(io, "additive", additive);
  field(io, "texture", texture);
  if (io.isReading()) maxParticles = std::max(0, maxParticles);
}

void ParticleSystem::onEnable() {
  if (auto* e = Engine::current()) {
    registry_ = &ParticleRegistry::of(*e);
    registry_->add(*this);
  }
  if (playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
  // The registry is an engine service: it outlives every scene object of its engine.
  if (registry_) registry_->remove(*this);
  registry_ = nullptr;
  stopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::update() {
  const Time& t = Engine::get().time();
  simulate((useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime()) * simulationSpeed);
}

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject().getComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::play(bool withChildren) {
  for (auto* s : family(withChildren)) s->playSelf();
}

void ParticleSystem::stop(bool withChildren, ParticleStopBehavior behavior) {
  for (auto* s : family(withChildren)) s->stopSelf(behavior);
}

void ParticleSystem::pause(bool withChildren) {
  for (auto* s : family(withChildren)) s->paused_ = true;
}

void ParticleSystem::clear(bool withChildren) {
  for (auto* s : family(withChildren)) s->particles_.clear();
}

void ParticleSystem::restart(bool withChildren) {
  // Without the full stop first, playSelf would return early for a system already playing and
  // leave its clock running.
  stop(withChildren, ParticleStopBehavior::StopEmittingAndClear);
  play(withChildren);
}

bool ParticleSystem::isAlive(bool withChildren) const {
  for (auto* s : const_cast<ParticleSystem*>(this)->family(withChildren))
    if (s->playing_ || !s->particles_.empty()) return true;
  return false;
}

void ParticleSystem::playSelf() {
  if (paused_) {
    // Resuming only lifts the pause, so the loop clock, remaining delay and rate carry go on from
    // where they were.
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.f;
  delayLeft_ = std::max(0.f, startDelay);
  rateCarry_ = 0.f;
}

void ParticleSystem::stopSelf(ParticleStopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  paused_ = false;
  time_ = 0.f;
  // With any other behavior the particles stay, and simulate goes on ageing them until the last
  // has died.
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

Transform* ParticleSystem::simulationTransform() const {
  switch (simulationSpace) {
    case ParticleSimulationSpace::World:
      return nullptr;
    case ParticleSimulationSpace::Custom:
      if (auto* t = customSimulationSpace.get()) return t;
      if (!warnedCustomSpace_) {
        spdlog::warn(
            "ParticleSystem on \"{}\": custom simulation space has no object; using its own space",
            gameObject().name());
        warnedCustomSpace_ = true;
      }
      return &transform();
    case ParticleSimulationSpace::Local:
      break;
  }
  return &transform();
}

glm::mat4 ParticleSystem::simulationToWorld() const {
  const Transform* t = simulationTransform();
  return t ? t->localToWorldMatrix() : glm::mat4(1.f);
}

glm::mat4 ParticleSystem::worldToSimulation() const {
  const Transform* t = simulationTransform();
  return t ? t->worldToLocalMatrix() : glm::mat4(1.f);
}

glm::mat4 ParticleSystem::simulationFromEmitter() const {
  const Transform* t = simulationTransform();
  // When the emitter is the simulation space itself the two matrices would cancel, so the identity
  // is returned without the rounding of computing it.
  if (t == &transform()) return glm::mat4(1.f);
  const glm::mat4& emitter = transform().localToWorldMatrix();
  return t ? t->worldToLocalMatrix() * emitter : emitter;
}

void ParticleSystem::simulate(float dt) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (paused_ || !(dt > 0.f)) return;
  if (!playing_ && particles_.empty()) return;
  if (gravityModifier != 0.f) {
    Engine* e = Engine::current();
    const glm::vec3 gravity = e ? ParticleRegistry::of(*e).gravity : glm::vec3(0.f, -9.81f, 0.f);
    // Only the 3x3 part is used, as gravity is a direction and must not pick up the space's
    // translation.
    stepGravity_ = glm::mat3(worldToSimulation()) * (gravity * gravityModifier);
  } else {
    stepGravity_ = glm::vec3(0.f);
  }
  // One pass: age, move, evaluate the lifetime curves, and put the last particle in the place
  // of a dead one (it is then processed in that place).
  size_t i = 0;
  while (i < particles_.size()) {
    Particle& p = particles_[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0.f) {
      // When the dead particle is itself the last, this copies it onto itself and pop_back ends
      // the loop.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += stepGravity_ * dt;
    p.position += p.velocity * dt;
    applyLifetimeCurves(p);
    ++i;
  }
  if (playing_) {
    if (emitting_) advanceEmission(dt);
    if (!emitting_ && particles_.empty()) playing_ = false;  // a finished one-shot
  }
}

void ParticleSystem::advanceEmission(float dt) {
  float left = dt;
  if (delayLeft_ > 0.f) {
    const float used = std::min(delayLeft_, left);
    delayLeft_ -= used;
    left -= used;
  }
  const float length = std::max(duration, kMinDuration);
  emitMatrix_ = simulationFromEmitter();
  // A frame longer than many loops emits at most this many of them.
  for (int guard = 0; left > 0.f && emitting_ && guard < 64; ++guard) {
    // With a duration of 1, time_ at 0.9 and 0.3 left, the first pass covers 0.9 to 1 with 0.2
    // over, and a looping system then covers 0 to 0.2.
    const float end = std::min(time_ + left, length);
    left -= end - time_;
    emitWindow(time_, end, std::max(0.f, left));
    time_ = end;
    if (time_ >= length) {
      if (looping)
        time_ = 0.f;
      else
        emitting_ = false;
    }
  }
}

// Emits what falls due in [from, to) of the loop; each particle is then aged by the time
// left to the end of the window plus `extra` (the rest of the frame after it).
void ParticleSystem::emitWindow(float from, float to, float extra) {
  if (!emissionEnabled || to <= from) return;
  const float length = std::max(duration, kMinDuration);
  if (rateOverTime > 0.f) {
    const float before = rateCarry_;
    rateCarry_ += rateOverTime * (to - from);
    const int n = int(rateCarry_);
    rateCarry_ -= float(n);
    for (int j = 1; j <= n; ++j) {
      // With a carry of 0.4, a rate of 10 and a window from 0 to 0.25, the sum is 2.9: two
      // particles fall due, at 0.06 and 0.16, and 0.9 is carried on.
      const float due = from + (float(j) - before) / rateOverTime;
      emitOne(std::max(0.f, to - due) + extra);
    }
  }
  for (const auto& b : bursts) {
    if (b.count <= 0) continue;
    const bool repeats = b.interval > 0.f && b.cycles != 1;
    int c = 0;
    // Skips the cycles before the window: with time 0, interval 0.5 and from at 0.6 this is the
    // ceiling of 1.2, so c starts at 2 and the burst at 1.0 is next.
    if (repeats && from > b.time) c = int(std::ceil((from - b.time) / b.interval));
    for (;; ++c) {
      if (b.cycles > 0 && c >= b.cycles) break;
      if (c > 0 && !repeats) break;
      const float at = b.time + float(c) * (repeats ? b.interval : 0.f);
      // The window is half open, so a burst exactly on a boundary between windows belongs to the
      // later one and fires once.
      if (at >= to || at >= length) break;
      if (at < from) continue;
      for (int k = 0; k < b.count; ++k) emitOne(to - at + extra);
    }
  }
}

void ParticleSystem::emitOne(float advance) {
  // A full system drops the particle; the rate carry and burst cycles move on regardless, so
  // nothing is made up later.
  if (int(particles_.size()) >= maxParticles) return;
  Random& r = Engine::get().random();
  const float life = startLifetime.pick(r);
  if (!(life > 0.f)) return;
  const ParticleShape::Sample s = shape.sample(r);
  Particle p;
  p.position = glm::vec3(emitMatrix_ * glm::vec4(s.position, 1.f));
  glm::vec3 dir = glm::mat3(emitMatrix_) * s.direction;
  // Scale in the matrix would change the length and so the speed; normalising keeps the speed as
  // picked. A direction flattened to nothing falls back to +Z.
  const float len = glm::length(dir);
  dir = len > 1e-6f ? dir / len : glm::vec3(0.f, 0.f, 1.f);
  p.velocity = dir * startSpeed.pick(r);
  p.startLifetime = life;
  p.remainingLifetime = life - advance;
  // A particle whose whole life fits into the time already passed is not created and takes no id.
  if (p.remainingLifetime <= 0.f) return;
  p.velocity += stepGravity_ * advance;
  p.position += p.velocity * advance;
  p.startSize = p.size = startSize.pick(r);
  p.rotation = startRotation.pick(r);
  p.startColour = p.colour = startColour.pick(r);
  applyLifetimeCurves(p);
  p.id = nextId();
  particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  // Emission by hand can come outside a simulation step, so the matrix is computed afresh. It
  // works whether or not the system is playing, and the cap in emitOne still applies.
  emitMatrix_ = simulationFromEmitter();
  stepGravity_ = glm::vec3(0.f);
  for (int i = 0; i < count; ++i) emitOne(0.f);
}

void ParticleSystem::applyLifetimeCurves(Particle& p) const {
  if (sizeOverLifetime.keys.empty() && colourOverLifetime.keys.empty()) {
    p.size = p.startSize;
    p.colour = p.startColour;
    return;
  }
  const float age = p.normalizedAge();
  p.size = p.startSize * sizeOverLifetime.evaluate(age);
  p.colour = p.startColour * colourOverLifetime.evaluate(age);
}

int ParticleSystem::getParticles(std::vector<Particle>& out) const {
  out = particles_;
  return int(out.size());
}

void ParticleSystem::setParticles(const std::vector<Particle>& in, int count) {
  // A negative count takes the whole list; beyond maxParticles the particles at the end are left
  // out.
  size_t n = count < 0 ? in.size() : std::min(in.size(), size_t(count));
  n = std::min(n, size_t(std::max(0, maxParticles)));
  particles_.assign(in.begin(), in.begin() + std::ptrdiff_t(n));
  for (auto& p : particles_)
    if (p.id == 0) p.id = nextId();
}

uint32_t ParticleSystem::nextId() {
  // After 4294967295 the counter wraps to 0, which setParticles would take for a missing id, so it
  // steps on to 1.
  if (++lastId_ == 0) ++lastId_;  // 0 means "not yet given"
  return lastId_;
}

}  // namespace engine
