/*
 * Makes the particle system component known to a type registry under its content name.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void registerParticleTypes(TypeRegistry& types) {
  types.component<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
