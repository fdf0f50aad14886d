/*
 * Drains SDL's event queue and turns it into input events, pushed to the input object at once, and
 * application signals, collected in the result of that pump. Pause, focus and the finger table
 * persist between pumps, so repeated signals are dropped and a finger keeps its id until it lifts.
 * Positions are converted to drawable pixels and times to seconds on the way.
 */
#include "engine/platform/EventPump.h"

#include <SDL2/SDL.h>

#include <set>

#include "engine/platform/SdlKeyMap.h"
#include "engine/platform/Window.h"

namespace engine::platform {

using input::InputEvent;
using input::Key;
using input::MouseButton;

namespace {

// Returns false for other buttons and leaves out unset, so callers must test the result first.
bool mouseButton(Uint8 sdl, MouseButton& out) {
  switch (sdl) {
    case SDL_BUTTON_LEFT:
      out = MouseButton::Left;
      return true;
    case SDL_BUTTON_RIGHT:
      out = MouseButton::Right;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = MouseButton::Middle;
      return true;
    default:
      return false;
  }
}

// Dividing by a double keeps the fraction: 1500 ms becomes 1.5.
double seconds(Uint32 timestampMs) { return timestampMs / 1000.0; }

}  // namespace

EventPump::EventPump(Window& window, input::Input& input) : window_(window), input_(input) {}

PumpResult EventPump::pump() {
  PumpResult r;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, r);
  // Read after the queue is empty, so it reflects resizes handled in this pump.
  r.drawableSize = window_.drawableSize();
  return r;
}

// Lets a signal through only when it changes the state. Minimising and then entering the
// background, for example, reports one Pause.
void EventPump::signal(PumpResult& r, AppSignal s) {
  switch (s) {
    case AppSignal::Pause:
      if (paused_) return;
      paused_ = true;
      break;
    case AppSignal::Resume:
      if (!paused_) return;
      paused_ = false;
      break;
    case AppSignal::FocusLost:
      if (!focused_) return;
      focused_ = false;
      break;
    case AppSignal::FocusGained:
      if (focused_) return;
      focused_ = true;
      break;
    case AppSignal::Quit:
      // Unlike the others, this is tracked in the result, so it is deduplicated per pump.
      if (r.quit) return;
      r.quit = true;
      break;
  }
  // Releases may go unseen while the application is away, so held input is cancelled here. With
  // the table cleared, a finger still down is ignored until it touches again.
  if (s == AppSignal::Pause || s == AppSignal::FocusLost) {
    input_.cancelAll();
    fingers_.clear();
  }
  r.signals.push_back(s);
}

// Returns the id of a known finger. An unknown one gets a new id if allocate is set, else -1.
int EventPump::fingerFor(SDL_TouchID touch, SDL_FingerID finger, bool allocate) {
  const auto key = std::make_pair(touch, finger);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // Lowest free small id, like phones number their fingers.
  std::set<int> used;
  for (auto& [k, id] : fingers_) used.insert(id);
  // With ids 0 and 1 down, lifting 0 leaves 1 as it is, and the next finger gets 0.
  int id = 0;
  while (used.count(id)) ++id;
  fingers_[key] = id;
  return id;
}

void EventPump::releaseFinger(SDL_TouchID touch, SDL_FingerID finger) {
  fingers_.erase({touch, finger});
}

void EventPump::handle(const SDL_Event& e, PumpResult& r) {
  const float scale = window_.pixelScale();
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      signal(r, AppSignal::Quit);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      signal(r, AppSignal::Pause);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      signal(r, AppSignal::Resume);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          r.resized = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          signal(r, AppSignal::FocusLost);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          signal(r, AppSignal::FocusGained);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          signal(r, AppSignal::Pause);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // Without an earlier Pause, signal() drops this, so maximising a running window reports
          // nothing.
          signal(r, AppSignal::Resume);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key therefore gives one keyDown, not a stream of them.
      if (e.key.repeat) break;
      const Key k = keyFromSdl(e.key.keysym.sym);
      const bool down = e.type == SDL_KEYDOWN;
      // The key press is still pushed to the input afterwards.
      if (down && k == Key::F11 && fullscreenKey_) window_.toggleFullscreen();
      input_.push(down ? InputEvent::keyDown(k, seconds(e.key.timestamp), e.key.keysym.sym)
                       : InputEvent::keyUp(k, seconds(e.key.timestamp), e.key.keysym.sym));
      break;
    }
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches; these are skipped, or one touch would count
      // twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input_.push(InputEvent::mouseMove(glm::vec2(e.motion.x, e.motion.y) * scale,
                                        seconds(e.motion.timestamp)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton b;
      if (e.button.which == SDL_TOUCH_MOUSEID || !mouseButton(e.button.button, b)) break;
      // Window units become pixels: (100, 50) at scale 2 gives (200, 100).
      const glm::vec2 p = glm::vec2(e.button.x, e.button.y) * scale;
      const double t = seconds(e.button.timestamp);
      input_.push(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(b, p, t)
                                                : InputEvent::mouseUp(b, p, t));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touch positions normalised to the window.
      const glm::vec2 size = window_.drawableSize();
      // An x of 0.5 on a drawable 1920 wide gives 960.
      const glm::vec2 p(e.tfinger.x * size.x, e.tfinger.y * size.y);
      const double t = seconds(e.tfinger.timestamp);
      const int id = fingerFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;  // motion or lift of a finger we never saw go down
      if (e.type == SDL_FINGERDOWN) {
        input_.push(InputEvent::touchDown(id, p, t));
      } else if (e.type == SDL_FINGERMOTION) {
        input_.push(InputEvent::touchMove(id, p, t));
      } else {
        input_.push(InputEvent::touchUp(id, p, t));
        // Freed only after touchUp has been pushed with the id.
        releaseFinger(e.tfinger.touchId, e.tfinger.fingerId);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace engine::platform
