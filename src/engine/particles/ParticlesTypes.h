#pragma once

namespace engine {

class TypeRegistry;

// Registers the particle components under their content names: "ParticleSystem".
void registerParticlesTypes(TypeRegistry& types);

}  // namespace engine
