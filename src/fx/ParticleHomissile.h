#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/particles/Particle.h"

namespace engine {
class ParticleSystem;
}

// On a particle system: its particles move freely for `delay` seconds after the component is
// enabled, then fly in a straight line (in the x-y plane of the simulation space) to the
// target and die on arrival. onCompleteHome is called once, when the first one arrives.
// On a UI element (a RectTransform beside it, local simulation space, drawn by UiParticles)
// the flight happens on the design canvas: to the target element's pivot, or to `destination`
// in design pixels. A flight cut short (its object destroyed before any particle arrived, as
// when the scene is replaced) still calls onCompleteHome once, so what waits for the arrival
// (a credit of the gold shown flying) is never lost.
class ParticleHomissile : public engine::Component {
 public:
  engine::Ref<engine::Transform> Target;  // none: fly to `destination`
  glm::vec2 destination{0.f};             // world x, y (z = 0)
  float Force = 1.f;                      // units per second
  float delay = 0.f;                      // seconds of game time
  std::function<void()> onCompleteHome;

  bool IsRunning = false;
  bool CompleteHome = false;
  float curentSample = 0.f;  // seconds of homing so far; kept when enabled again
  // Where each particle started its flight, by particle id.
  std::unordered_map<uint32_t, glm::vec2> cachePos;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void lateUpdate() override;

 private:
  engine::Coroutine StartAfterDelay();
  glm::vec3 destinationInSimulationSpace(const engine::ParticleSystem& ps) const;

  engine::CoroutineHandle delayRoutine_;
  std::vector<engine::Particle> scratch_;
  bool warnedForce_ = false;
};
