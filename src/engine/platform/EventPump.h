#pragma once
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/AppSignal.h"

namespace engine::platform {

class Window;

// What one pump() saw besides input.
struct PumpResult {
  std::vector<AppSignal> signals;  // in the order they happened
  bool resized = false;
  glm::ivec2 drawableSize{0};  // pixels, current after the pump
  bool quit = false;           // a Quit signal is among `signals`
};

// Drains SDL's event queue: touches, mouse and keys go to the Input as
// InputEvents (positions in drawable pixels), window happenings come back as
// AppSignals. F11 toggles fullscreen. Losing focus or pausing also cancels
// whatever was held, so no touch or key stays stuck.
class EventPump {
 public:
  EventPump(Window& window, input::Input& input);

  PumpResult pump();

  // Converts one SDL event; exposed for tests. Returns the signal it raised
  // through `result`.
  void handle(const SDL_Event& e, PumpResult& result);

  void setFullscreenKey(bool enabled) { fullscreenKey_ = enabled; }

 private:
  int fingerFor(SDL_TouchID touch, SDL_FingerID finger, bool allocate);
  void releaseFinger(SDL_TouchID touch, SDL_FingerID finger);
  void signal(PumpResult& r, AppSignal s);

  Window& window_;
  input::Input& input_;
  bool fullscreenKey_ = true;
  bool paused_ = false;
  bool focused_ = true;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

}  // namespace engine::platform
