/*
 * Reuses particle effect copies by name. Both GetParticle() overloads go through take(), which
 * searches the list for that name and calls makeCopy only when no listed copy will do; adopt()
 * then finds the new copy's particle system or destroys the copy. The lists belong to the engine's
 * service, not to one pool object, and the name is the whole key, so two effects with the same
 * name share copies.
 */
#include "fx/ParticlesPooling.h"

#include <spdlog/spdlog.h>

#include "core/Singletons.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

void ParticlesPooling::reflect(engine::FieldIO& io) {
  engine::field(io, "maxInstancesPerParticle", maxInstancesPerParticle);
}

ParticlesPooling* ParticlesPooling::Instance() {
  return Runner::Core::PersistentInstance<ParticlesPooling>();
}

namespace {
struct SharedPools {
  ParticlesPooling::Pools pools;
};
}  // namespace

ParticlesPooling::Pools& ParticlesPooling::pooling() {
  return engine::Engine::get().service<SharedPools>().pools;
}

void ParticlesPooling::awake() { Runner::Core::RegisterPersistentLastWins(*this); }

engine::ParticleSystem* ParticlesPooling::adopt(engine::GameObject& copy, const std::string& key) {
  auto* ps = copy.getComponent<engine::ParticleSystem>();
  if (!ps) ps = copy.getComponentInChildren<engine::ParticleSystem>(true);
  if (!ps) {
    spdlog::error("ParticlesPooling: effect \"{}\" has no ParticleSystem", key);
    engine::Engine::get().destroy(copy);
    return nullptr;
  }
  return ps;
}

template <class MakeCopy>
engine::ParticleSystem* ParticlesPooling::take(const std::string& key, MakeCopy makeCopy) {
  Pools& pools = pooling();
  auto found = pools.find(key);
  if (found == pools.end()) {
    // A failed copy leaves no entry behind, so the next request for this name tries again.
    engine::ParticleSystem* ps = adopt(makeCopy(), key);
    if (!ps) return nullptr;
    pools[key].push_back(ps->ref<engine::ParticleSystem>());
    return ps;
  }
  auto& list = found->second;
  // Listed copies may have been destroyed since the last request. Their references must go first,
  // because the code below dereferences entries unchecked and the list's size is held against the
  // limit.
  std::erase_if(list, [](const engine::Ref<engine::ParticleSystem>& r) { return !r; });
  for (auto& r : list)
    if (!r->isPlaying()) return r.get();
  // With a limit of 6 and six copies playing, the seventh request gets one of those six. The empty
  // check covers a limit of zero or less: there is nothing to pick from, so a copy is made anyway.
  if (!list.empty() && int(list.size()) >= maxInstancesPerParticle)
    return list[size_t(engine::Engine::get().random().range(0, int(list.size())))].get();
  engine::ParticleSystem* ps = adopt(makeCopy(), key);
  if (!ps) return nullptr;
  list.push_back(ps->ref<engine::ParticleSystem>());
  return ps;
}

engine::ParticleSystem* ParticlesPooling::GetParticle(const engine::Template& effect) {
  return take(effect.name(),
              [&]() -> engine::GameObject& { return engine::instantiate(effect, &transform()); });
}

engine::ParticleSystem* ParticlesPooling::GetParticle(engine::ParticleSystem& effect) {
  auto& original = effect.gameObject();
  return take(original.name(),
              [&]() -> engine::GameObject& { return engine::instantiate(original, &transform()); });
}
