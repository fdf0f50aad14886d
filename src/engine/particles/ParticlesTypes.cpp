/*
 * Adds the particle system component to the given registry under the name content uses.
 */
#include "engine/particles/ParticlesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void registerParticlesTypes(TypeRegistry& types) {
  types.component<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
