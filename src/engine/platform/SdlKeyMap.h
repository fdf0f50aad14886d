#pragma once
#include "engine/input/Key.h"

namespace engine::platform {

// SDL keycode (SDL_Keycode) to the engine's key; Key::Unknown for the rest.
input::Key keyFromSdl(int sdlKeycode);

}  // namespace engine::platform
