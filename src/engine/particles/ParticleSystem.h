#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleShape.h"
#include "engine/particles/ParticleValues.h"

namespace engine {

class ParticleRegistry;

// The space particle positions and velocities live in.
//   Local:  the emitter's own space: particles move with the emitter.
//   World:  world space: particles stay where they were born when the emitter moves.
//   Custom: the local space of `customSimulationSpace` (Local when that is none).
enum class ParticleSimulationSpace { Local, World, Custom };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

template <>
struct EnumNames<ParticleSimulationSpace> {
  static constexpr const char* names[] = {"Local", "World", "Custom"};
};

// An emitter and its live particles, simulated every update with game time (or unscaled
// time). Content name "ParticleSystem"; every public field is a content field of that name.
//
// Lifecycle of playback, as effect code expects it:
//   play()   starts from time 0 (resumes when paused; does nothing while already playing).
//   stop()   stops emitting; live particles go on until they die (or are cleared).
//   A system that does not loop stops emitting after `duration` and stops playing once its
//   last particle has died. isAlive() stays true while it emits or has live particles.
// With withChildren, play/stop/pause/clear/isAlive include the systems of child objects.
// Enabling the object plays it when playOnAwake; disabling it stops it and clears it.
class ParticleSystem : public Component {
 public:
  // Main.
  float duration = 5.f;
  bool looping = true;
  float startDelay = 0.f;
  FloatRange startLifetime{5.f};
  FloatRange startSpeed{5.f};
  FloatRange startSize{1.f};
  FloatRange startRotation{0.f};  // degrees
  ColourRange startColour;
  float gravityModifier = 0.f;  // times the engine's particle gravity (ParticleRegistry)
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  Ref<Transform> customSimulationSpace;
  float simulationSpeed = 1.f;
  bool useUnscaledTime = false;
  bool playOnAwake = true;
  int maxParticles = 1000;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10.f;  // particles per second
  std::vector<ParticleBurst> bursts;
  // Shape and lifetime modules (empty curves change nothing).
  ParticleShape shape;
  ParticleGradient colourOverLifetime;
  ParticleCurve sizeOverLifetime;
  // Drawing.
  bool additive = false;
  std::string texture;  // a file under content/textures, or empty for the built-in soft dot

  void reflect(FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void play(bool withChildren = true);
  void stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void pause(bool withChildren = true);
  void clear(bool withChildren = true);
  // Stops, clears and plays again from time 0.
  void restart(bool withChildren = true);
  // Emits count particles now, playing or not.
  void emit(int count);
  // Advances this system alone by dt seconds, as a frame does (paused systems do not move).
  void simulate(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_ && !paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isAlive(bool withChildren = true) const;
  // Seconds into the current loop.
  float time() const { return time_; }

  // Live particles.
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Copies the live particles into out (resized to fit) and returns how many there are.
  int getParticles(std::vector<Particle>& out) const;
  // Replaces the live particles with the first `count` of in (all of them when count < 0),
  // at most maxParticles. Particles with id 0 are given a fresh id.
  void setParticles(const std::vector<Particle>& in, int count = -1);

  // Matrices between the simulation space and the world.
  glm::mat4 simulationToWorld() const;
  glm::mat4 worldToSimulation() const;
  // The object whose space particles live in: this one, the custom one, or none for World.
  Transform* simulationTransform() const;

 private:
  std::vector<ParticleSystem*> family(bool withChildren);
  void playSelf();
  void stopSelf(ParticleStopBehavior behavior);
  void advanceEmission(float dt);
  void emitWindow(float from, float to, float extra);
  void emitOne(float advance);
  void applyLifetimeCurves(Particle& p) const;
  glm::mat4 simulationFromEmitter() const;
  uint32_t nextId();

  std::vector<Particle> particles_;
  float time_ = 0.f;
  float delayLeft_ = 0.f;
  float rateCarry_ = 0.f;
  uint32_t lastId_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  mutable bool warnedCustomSpace_ = false;
  ParticleRegistry* registry_ = nullptr;  // where this system is listed while enabled
  // Cached for the emissions of one step.
  glm::mat4 emitMatrix_{1.f};
  glm::vec3 stepGravity_{0.f};
};

}  // namespace engine
