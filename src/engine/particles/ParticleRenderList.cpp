/*
 * Turns the live particles of the registered systems into world-space quads, passing over systems
 * that are inactive, empty or drawn on the UI, and leaves the systems themselves unchanged.
 */
#include "engine/particles/ParticleRenderList.h"

#include "engine/core/Engine.h"
#include "engine/particles/ParticleRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void ParticleRenderList::collect(Engine& engine, std::vector<ParticleQuadData>& out) {
  const auto* registry = engine.findService<ParticleRegistry>();
  if (!registry) return;
  for (const ParticleSystem* s : registry->systems()) {
    if (!s->isActiveAndEnabled() || s->particles().empty() || s->drawnOnUi) continue;
    const glm::mat4 toWorld = s->simulationToWorld();
    out.reserve(out.size() + s->particles().size());
    for (const Particle& p : s->particles()) {
      if (p.remainingLifetime <= 0.f) continue;  // killed by effect code this frame
      ParticleQuadData q;
      // The w of 1 lets the matrix translate the point. Size is copied as it is, so the simulation
      // space's scale spreads particles out without enlarging them.
      q.position = glm::vec3(toWorld * glm::vec4(p.position, 1.f));
      q.size = p.size;
      q.colour = p.colour;
      q.rotation = glm::radians(p.rotation);
      q.additive = s->additive;
      q.texture = s->texture;
      out.push_back(std::move(q));
    }
  }
}

}  // namespace engine
