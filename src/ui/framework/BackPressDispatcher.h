#pragma once
#include "engine/core/Component.h"

namespace engine {
class Engine;
}
namespace engine::input {
class Input;
}

namespace OrbitEngine::UI {

// Hands a back press to the open panels: every active and enabled component implementing
// IBackBehaviour, from the highest GetIndex down (on equal indices the one later in the
// hierarchy, i.e. drawn on top, first). Each gets OnBack in turn until one answers BlockHere.
// Returns whether one did.
bool dispatchBackPress(engine::Engine& engine);

// Feeds back presses to dispatchBackPress: Escape and the phone's back key from the input it
// is given (polled every frame), and backPressed() for presses that arrive another way.
//   {"type": "BackPressDispatcher"}
class BackPressDispatcher : public engine::Component {
 public:
  void setInput(const engine::input::Input* input) { input_ = input; }
  bool backPressed();
  void awake() override;
  void update() override;

 private:
  const engine::input::Input* input_ = nullptr;  // the engine's input unless one is set
};

}  // namespace OrbitEngine::UI
