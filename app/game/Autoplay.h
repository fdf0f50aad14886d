#pragma once
#include <functional>
#include <glm/vec2.hpp>

namespace engine::input {
class Input;
}

// A bot for demos and soak runs: it taps the middle of the screen once the level is up, then
// drags one finger left and right across the lower part of the screen in a slow weave. It asks
// for the screen size every frame, so it plays in a portrait or landscape window of any size.
std::function<void(long long frame, engine::input::Input& input)> autoplayScript(
    std::function<glm::vec2()> screenSize);
