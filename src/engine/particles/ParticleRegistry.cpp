/*
 * Keeps an engine's list of enabled particle systems free of duplicates, so a second add changes
 * nothing and one remove is enough.
 */
#include "engine/particles/ParticleRegistry.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

ParticleRegistry& ParticleRegistry::of(Engine& e) { return e.service<ParticleRegistry>(); }

void ParticleRegistry::add(ParticleSystem& s) {
  if (std::find(systems_.begin(), systems_.end(), &s) == systems_.end()) systems_.push_back(&s);
}

void ParticleRegistry::remove(ParticleSystem& s) { std::erase(systems_, &s); }

}  // namespace engine
