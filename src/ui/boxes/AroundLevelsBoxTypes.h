#pragma once

namespace engine {
class TypeRegistry;
}

namespace Runner::Core::UI {
// The daily reward, the lucky wheel, the shop and wardrobe, the settings and rating boxes.
void registerAroundLevelsBoxTypes(engine::TypeRegistry& types);
}  // namespace Runner::Core::UI
