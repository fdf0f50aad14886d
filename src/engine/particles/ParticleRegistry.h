#pragma once
#include <vector>

namespace engine {

class Engine;
class ParticleSystem;

// The enabled particle systems of one engine (an engine service). Systems join when enabled
// and leave when disabled, so gathering a frame's particles walks no hierarchy.
class ParticleRegistry {
 public:
  static ParticleRegistry& of(Engine& e);
  void add(ParticleSystem& s);
  void remove(ParticleSystem& s);
  const std::vector<ParticleSystem*>& systems() const { return systems_; }

 private:
  std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
