#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine::input {

// Per-frame input state. Events are queued with push() at any time (the SDL
// pump, a bot, a test, a replay) and take effect at the next beginFrame(),
// which turns them into this frame's state:
//  - a finger that went down is Began; one that moved is Moved, one that did
//    not is Stationary; one that lifted is Ended (or Canceled) for exactly one
//    frame and gone the frame after;
//  - a press and a release that arrive within one frame are spread over two
//    frames, so nothing is ever missed: pressed this frame, released the next
//    (the same holds for a touch going down and up, and for keys).
class Input {
 public:
  static constexpr int kMouseFingerId = 0;

  void push(const InputEvent& e);
  // Sees every event as pushed (recordings of a run use it).
  std::function<void(const InputEvent&)> observer;
  void beginFrame();

  // Releases everything held: active touches are canceled, held keys and mouse
  // buttons released, as of the next frame. For focus loss and app pause.
  void cancelAll(double time = 0.0);

  // Desktop: a left-button drag also reports as touch kMouseFingerId.
  void setMouseAsTouch(bool on);
  bool mouseAsTouch() const { return mouseAsTouch_; }

  // Touches of this frame, in the order their fingers went down.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* findTouch(int fingerId) const;

  bool mouseHeld(MouseButton b) const { return mouse_[idx(b)].held; }
  bool mousePressed(MouseButton b) const { return mouse_[idx(b)].pressed; }  // went down this frame
  bool mouseReleased(MouseButton b) const { return mouse_[idx(b)].released; }  // went up this frame
  glm::vec2 mousePosition() const { return mousePosition_; }
  glm::vec2 mouseDelta() const { return mousePosition_ - mousePrevious_; }

  bool keyHeld(Key k) const { return keys_[idx(k)].held; }
  bool keyPressed(Key k) const { return keys_[idx(k)].pressed; }
  bool keyReleased(Key k) const { return keys_[idx(k)].released; }

  // Escape or the system back key went down this frame.
  bool backPressed() const { return keyPressed(Key::Escape) || keyPressed(Key::Back); }
  // A finger went down, the left mouse button went down, or Space was pressed.
  bool tapPressed() const;

  uint64_t frame() const { return frame_; }
  size_t pendingEvents() const { return queue_.size(); }

 private:
  struct ButtonState {
    bool held = false, pressed = false, released = false;
  };
  static int idx(MouseButton b) { return static_cast<int>(b); }
  static int idx(Key k) { return static_cast<int>(k); }

  // Applies one event; false when it must wait for the next frame.
  bool apply(const InputEvent& e);
  bool applyTouch(const InputEvent& e);
  static bool applyButton(ButtonState& s, bool down);
  Touch* touchById(int fingerId);

  // What an event belongs to: a deferred event holds back later events of the same finger,
  // button or key (and nothing else).
  struct Channel {
    int kind;  // 0 touch, 1 mouse button, 2 key, 3 mouse motion
    int id;
    bool operator==(const Channel&) const = default;
  };
  static Channel channelOf(const InputEvent& e);

  std::vector<InputEvent> queue_;
  // Kept from frame to frame, so beginning one allocates nothing once warm.
  std::vector<InputEvent> deferred_;
  std::vector<Channel> blocked_;
  std::vector<std::pair<int, glm::vec2>> previous_;
  std::vector<Touch> touches_;
  std::array<ButtonState, kMouseButtonCount> mouse_{};
  std::array<ButtonState, kKeyCount> keys_{};
  glm::vec2 mousePosition_{0.f}, mousePrevious_{0.f};
  bool mouseAsTouch_ = false;
  bool mouseTouchDown_ = false;  // as pushed, for turning drags into touches
  uint64_t frame_ = 0;
};

}  // namespace engine::input
