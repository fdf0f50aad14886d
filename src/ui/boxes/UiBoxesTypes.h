#pragma once

namespace engine {
class TypeRegistry;
}

namespace Runner::Core::UI {
// The boxes around and after the levels.
void registerUiBoxesTypes(engine::TypeRegistry& types);
}  // namespace Runner::Core::UI
