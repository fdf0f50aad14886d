#pragma once
#include <functional>
#include <glm/vec2.hpp>

namespace engine::input {
class Input;
}

// A bot that plays the campaign: it taps to start each level once the level is up, and while
// the hero runs it reads the level's track (the scene's hazards, the strips moving hazards
// sweep, the ground, the gates and coins) and looks ahead along it, planning the path that
// keeps the hero clear of every hazard and takes the gates that make it strongest; it steers
// with one finger, as a player drags. In the boss fight it taps on. It works in screen pixels
// of whatever shape the window has (portrait or landscape), asking for the size every frame.
std::function<void(long long frame, engine::input::Input& input)> autoplayScript(
    std::function<glm::vec2()> screenSize);
