/*
 * Sorts event kinds into three groups that do not overlap; a new kind must join one, since
 * Input::channelOf() takes whatever is left for a mouse button event.
 */
#include "engine/input/InputEvent.h"

namespace engine::input {

bool isTouchEvent(InputEventKind k) {
  return k == InputEventKind::TouchDown || k == InputEventKind::TouchMove ||
         k == InputEventKind::TouchUp || k == InputEventKind::TouchCancel;
}

bool isMouseEvent(InputEventKind k) {
  return k == InputEventKind::MouseDown || k == InputEventKind::MouseUp ||
         k == InputEventKind::MouseMove;
}

bool isKeyEvent(InputEventKind k) {
  return k == InputEventKind::KeyDown || k == InputEventKind::KeyUp;
}

}  // namespace engine::input
