#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"

// Hands out idle copies of particle effects so that frequent effects (collected gold, kicked
// enemies) are not instantiated each time. Persistent; the most recently created pool becomes
// the instance. Copies live under the pool object that made them.
class ParticlesPooling : public engine::Component {
 public:
  static ParticlesPooling* Instance();

  int maxInstancesPerParticle = 6;
  // Live copies per effect name, shared by every pool object of the running engine.
  using Pools = std::map<std::string, std::vector<engine::Ref<engine::ParticleSystem>>>;
  static Pools& pooling();

  void reflect(engine::FieldIO& io) override;
  void awake() override;

  // A copy of the effect that is not playing, a new copy while there are fewer than
  // maxInstancesPerParticle, or else a random one of them (which may be playing). The caller
  // places and plays it. None when the effect has no particle system.
  engine::ParticleSystem* GetParticle(const engine::Template& effect);
  engine::ParticleSystem* GetParticle(engine::ParticleSystem& effect);

 private:
  template <class MakeCopy>
  engine::ParticleSystem* take(const std::string& key, MakeCopy makeCopy);
  engine::ParticleSystem* adopt(engine::GameObject& copy, const std::string& key);
};
