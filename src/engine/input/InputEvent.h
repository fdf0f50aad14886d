/*
 * Describes one raw input event as a flat record whose kind tells which of the other fields count.
 * The static makers are the short way to build one: each public maker fixes the kind and passes
 * the rest to a private helper for touch, mouse or key events. Fields a helper does not set keep
 * their defaults, so a reader must check the kind before using them.
 */
#pragma once
#include <glm/vec2.hpp>

#include "engine/input/Key.h"

namespace engine::input {

enum class InputEventKind {
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  MouseDown,
  MouseUp,
  MouseMove,
  KeyDown,
  KeyUp,
};

// The values index Input's array of button states, so they must run from 0 without gaps, and
// kMouseButtonCount must match their number.
enum class MouseButton { Left, Right, Middle };
inline constexpr int kMouseButtonCount = 3;

// One raw input happening, as the platform delivers it and as a recording
// stores it. Positions are window pixels, top-left origin, y down; time is in
// seconds on the platform clock.
struct InputEvent {
  InputEventKind kind = InputEventKind::MouseMove;
  int finger = 0;                          // touch events
  MouseButton button = MouseButton::Left;  // mouse button events
  Key key = Key::Unknown;                  // key events
  int nativeKey = 0;                       // platform key code, 0 when unknown
  glm::vec2 position{0.f};
  double time = 0.0;

  static InputEvent touchDown(int finger, glm::vec2 p, double t = 0.0) {
    return touch(InputEventKind::TouchDown, finger, p, t);
  }
  static InputEvent touchMove(int finger, glm::vec2 p, double t = 0.0) {
    return touch(InputEventKind::TouchMove, finger, p, t);
  }
  static InputEvent touchUp(int finger, glm::vec2 p, double t = 0.0) {
    return touch(InputEventKind::TouchUp, finger, p, t);
  }
  static InputEvent touchCancel(int finger, glm::vec2 p, double t = 0.0) {
    return touch(InputEventKind::TouchCancel, finger, p, t);
  }
  static InputEvent mouseDown(MouseButton b, glm::vec2 p, double t = 0.0) {
    return mouse(InputEventKind::MouseDown, b, p, t);
  }
  static InputEvent mouseUp(MouseButton b, glm::vec2 p, double t = 0.0) {
    return mouse(InputEventKind::MouseUp, b, p, t);
  }
  static InputEvent mouseMove(glm::vec2 p, double t = 0.0) {
    // Left is only a filler here: Input does not look at the button of a MouseMove.
    return mouse(InputEventKind::MouseMove, MouseButton::Left, p, t);
  }
  static InputEvent keyDown(Key k, double t = 0.0, int native = 0) {
    return keyEvent(InputEventKind::KeyDown, k, t, native);
  }
  static InputEvent keyUp(Key k, double t = 0.0, int native = 0) {
    return keyEvent(InputEventKind::KeyUp, k, t, native);
  }

 private:
  static InputEvent touch(InputEventKind k, int finger, glm::vec2 p, double t) {
    InputEvent e;
    e.kind = k;
    e.finger = finger;
    e.position = p;
    e.time = t;
    return e;
  }
  static InputEvent mouse(InputEventKind k, MouseButton b, glm::vec2 p, double t) {
    InputEvent e;
    e.kind = k;
    e.button = b;
    e.position = p;
    e.time = t;
    return e;
  }
  // Key events carry no place, so position stays (0, 0) and must not be read as a pointer
  // position.
  static InputEvent keyEvent(InputEventKind k, Key key, double t, int native) {
    InputEvent e;
    e.kind = k;
    e.key = key;
    e.nativeKey = native;
    e.time = t;
    return e;
  }
};

bool isTouchEvent(InputEventKind k);
bool isMouseEvent(InputEventKind k);
bool isKeyEvent(InputEventKind k);

}  // namespace engine::input
