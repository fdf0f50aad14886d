/*
 * Turns queued raw events into one set of touches, buttons and keys per frame. push() and
 * cancelAll() append to queue_, while touches, buttons and keys change only in beginFrame(), which
 * ages the last frame's state, applies the queue and then derives touch movement. An event that
 * would hide a change already shown this frame is refused by applyTouch() or applyButton() and
 * waits for the next frame, along with later events of its channel.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>

namespace engine::input {

namespace {

bool isEnded(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

// The kind keeps equal numbers apart, so a waiting finger 1 does not block key 1. Motion has its
// own channel and still applies while a button event waits.
Input::Channel Input::channelOf(const InputEvent& e) {
  if (isTouchEvent(e.kind)) return {0, e.finger};
  if (isKeyEvent(e.kind)) return {2, static_cast<int>(e.key)};
  if (e.kind == InputEventKind::MouseMove) return {3, 0};
  return {1, static_cast<int>(e.button)};
}

void Input::push(const InputEvent& e) {
  // The observer gets the event as delivered, not the touches made from it below.
  if (observer) observer(e);
  queue_.push_back(e);
  if (!mouseAsTouch_ || !isMouseEvent(e.kind)) return;
  // The flag allows one mouse touch at a time: a second left press before the release adds no
  // second TouchDown.
  if (e.kind == InputEventKind::MouseDown && e.button == MouseButton::Left && !mouseTouchDown_) {
    mouseTouchDown_ = true;
    queue_.push_back(InputEvent::touchDown(kMouseFingerId, e.position, e.time));
  } else if (e.kind == InputEventKind::MouseMove && mouseTouchDown_) {
    queue_.push_back(InputEvent::touchMove(kMouseFingerId, e.position, e.time));
  } else if (e.kind == InputEventKind::MouseUp && e.button == MouseButton::Left &&
             mouseTouchDown_) {
    mouseTouchDown_ = false;
    queue_.push_back(InputEvent::touchUp(kMouseFingerId, e.position, e.time));
  }
}

void Input::setMouseAsTouch(bool on) {
  if (mouseAsTouch_ == on) return;
  if (!on && mouseTouchDown_) {
    // Once the mode is off, push() returns before it could make the TouchUp, so the open touch has
    // to be canceled here.
    queue_.push_back(InputEvent::touchCancel(kMouseFingerId, mousePosition_, 0.0));
    mouseTouchDown_ = false;
  }
  mouseAsTouch_ = on;
}

void Input::beginFrame() {
  ++frame_;
  // Ended touches go before the queue is applied, so the same finger can go down again in this
  // frame.
  std::erase_if(touches_, [](const Touch& t) { return isEnded(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.f, 0.f};
  }
  for (auto& s : mouse_) s.pressed = s.released = false;
  for (auto& s : keys_) s.pressed = s.released = false;
  // Taken before any event is applied, so mouseDelta() covers all the motion of this frame.
  mousePrevious_ = mousePosition_;

  // Positions at the start of the frame, to derive Moved and the deltas.
  previous_.clear();
  for (const Touch& t : touches_) previous_.emplace_back(t.fingerId, t.position);

  deferred_.clear();
  blocked_.clear();
  // Down, up, down of one key in a single frame takes three: the first down applies now and the
  // rest wait; next frame the up applies and the second down is refused; the frame after, it shows
  // as pressed.
  for (const InputEvent& e : queue_) {
    const Channel c = channelOf(e);
    const bool held = std::find(blocked_.begin(), blocked_.end(), c) != blocked_.end();
    if (held || !apply(e)) {
      if (!held) blocked_.push_back(c);
      deferred_.push_back(e);
    }
  }
  // The waiting events keep their order and stand ahead of whatever is pushed later.
  queue_.swap(deferred_);

  // Several moves in one frame add up to one delta: from (10, 10) through (12, 10) to (14, 10)
  // gives (4, 0) and Moved. A finger that returns to its starting point stays Stationary, and one
  // that lifted keeps its end phase but still gets its last delta.
  for (Touch& t : touches_) {
    if (t.phase == TouchPhase::Began) continue;
    auto it = std::find_if(previous_.begin(), previous_.end(),
                           [&](auto& p) { return p.first == t.fingerId; });
    if (it == previous_.end()) continue;
    t.deltaPosition = t.position - it->second;
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.f))
      t.phase = TouchPhase::Moved;
  }
}

bool Input::apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
    case InputEventKind::TouchCancel:
      return applyTouch(e);
    case InputEventKind::MouseMove:
      mousePosition_ = e.position;
      return true;
    case InputEventKind::MouseDown:
    case InputEventKind::MouseUp: {
      // A refused button event leaves the position alone too, so click and position arrive in the
      // same frame.
      if (!applyButton(mouse_[idx(e.button)], e.kind == InputEventKind::MouseDown)) return false;
      mousePosition_ = e.position;
      return true;
    }
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      // All unmapped keys share Unknown, so their presses and releases cannot be told apart and
      // are dropped.
      if (e.key == Key::Unknown) return true;
      return applyButton(keys_[idx(e.key)], e.kind == InputEventKind::KeyDown);
  }
  return true;
}

// Keeps pressed and released from both being true in one frame. Returning true means the event is
// used up, even if it changed nothing.
bool Input::applyButton(ButtonState& s, bool down) {
  if (down) {
    if (s.held) return true;       // repeat or duplicate
    if (s.released) return false;  // released this frame: press shows next frame
    s.held = s.pressed = true;
  } else {
    if (!s.held) return true;
    if (s.pressed) return false;  // pressed this frame: release shows next frame
    s.held = false;
    s.released = true;
  }
  return true;
}

bool Input::applyTouch(const InputEvent& e) {
  Touch* t = touchById(e.finger);
  switch (e.kind) {
    case InputEventKind::TouchDown:
      if (t) {
        if (isEnded(t->phase)) return false;  // same finger again: a new touch next frame
        t->position = e.position;             // duplicate down: treat as a move
        return true;
      }
      touches_.push_back(
          Touch{e.finger, TouchPhase::Began, e.position, {0.f, 0.f}, e.position, e.time});
      return true;
    case InputEventKind::TouchMove:
      // A move for a finger that is not down is dropped rather than starting a touch.
      if (t && !isEnded(t->phase)) t->position = e.position;
      return true;
    case InputEventKind::TouchUp:
    case InputEventKind::TouchCancel:
      // A second end is ignored, so cancelAll() may queue a cancel behind a TouchUp that is
      // already waiting.
      if (!t || isEnded(t->phase)) return true;
      if (t->phase == TouchPhase::Began) return false;  // let Began be seen for a frame
      t->position = e.position;
      t->phase = e.kind == InputEventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    default:
      return true;
  }
}

void Input::cancelAll(double time) {
  for (const Touch& t : touches_)
    if (!isEnded(t.phase)) queue_.push_back(InputEvent::touchCancel(t.fingerId, t.position, time));
  // Touches still queued to go down are canceled after they begin.
  std::set<int> pendingFingers;
  // Fingers are collected first because queue_ cannot grow while it is being walked. The cancels
  // just added count as well, so a finger gets no second one.
  for (const InputEvent& e : queue_) {
    if (e.kind == InputEventKind::TouchDown) pendingFingers.insert(e.finger);
    if (e.kind == InputEventKind::TouchUp || e.kind == InputEventKind::TouchCancel)
      pendingFingers.erase(e.finger);
  }
  for (int f : pendingFingers) queue_.push_back(InputEvent::touchCancel(f, mousePosition_, time));
  // The mouse touch is canceled above; later drags make no touch until the next left press.
  mouseTouchDown_ = false;

  std::array<bool, kMouseButtonCount> mouseDown{};
  for (int i = 0; i < kMouseButtonCount; ++i) mouseDown[i] = mouse_[i].held;
  std::array<bool, kKeyCount> keyDown{};
  for (int i = 0; i < kKeyCount; ++i) keyDown[i] = keys_[i].held;
  // Plays the queue over the held state to find what will be down at its end. A held key with its
  // KeyUp already queued needs no other release; a key whose KeyDown is still queued does.
  for (const InputEvent& e : queue_) {
    if (e.kind == InputEventKind::MouseDown) mouseDown[idx(e.button)] = true;
    if (e.kind == InputEventKind::MouseUp) mouseDown[idx(e.button)] = false;
    if (e.kind == InputEventKind::KeyDown) keyDown[idx(e.key)] = true;
    if (e.kind == InputEventKind::KeyUp) keyDown[idx(e.key)] = false;
  }
  for (int i = 0; i < kMouseButtonCount; ++i)
    if (mouseDown[i])
      queue_.push_back(InputEvent::mouseUp(static_cast<MouseButton>(i), mousePosition_, time));
  // Starts at 1 because 0 is Key::Unknown, which apply() ignores.
  for (int i = 1; i < kKeyCount; ++i)
    if (keyDown[i]) queue_.push_back(InputEvent::keyUp(static_cast<Key>(i), time));
}

// The pointer holds only until the next beginFrame(), which may erase or move touches.
const Touch* Input::findTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* Input::touchById(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::tapPressed() const {
  if (keyPressed(Key::Space) || mousePressed(MouseButton::Left)) return true;
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

}  // namespace engine::input
