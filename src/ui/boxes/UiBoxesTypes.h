#pragma once

namespace engine {
class TypeRegistry;
}

namespace Runner::Core::UI {

// The screens after a level: the end-of-level box and its banner, the reward box with its
// rows and counters, the chest room and its setting, and the 3D hero preview of the menus.
void registerUiBoxesTypes(engine::TypeRegistry& types);

}  // namespace Runner::Core::UI
