#include "game/Autoplay.h"

#include <cmath>

#include "engine/input/Input.h"

std::function<void(long long, engine::input::Input&)> autoplayScript(
    std::function<glm::vec2()> screenSize) {
  return [screenSize = std::move(screenSize)](long long frame, engine::input::Input& in) {
    using engine::input::InputEvent;
    const glm::vec2 size = screenSize();
    const glm::vec2 middle = size * 0.5f;
    if (frame == 30) in.push(InputEvent::touchDown(5, middle));
    if (frame == 31) in.push(InputEvent::touchUp(5, middle));
    if (frame < 60) return;
    // Steering follows the finger's movement in pixels, so the weave is as wide as on a phone
    // (162 px each way) whatever the window's size.
    constexpr float kWeavePixels = 162.f;
    const glm::vec2 finger{middle.x + kWeavePixels * std::sin(float(frame - 60) / 40.f),
                           size.y * 0.75f};
    in.push(frame == 60 ? InputEvent::touchDown(6, finger) : InputEvent::touchMove(6, finger));
  };
}
