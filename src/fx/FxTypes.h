#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the effect helpers under their class names: "ParticlesPooling",
// "ParticleHomissile", "PlayEffectByFrame", "AutoRotate", "AutoScrollUV", "GroupColorUI",
// "SC_SlowMotionEffect".
void registerFxTypes(engine::TypeRegistry& types);
