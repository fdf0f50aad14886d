#pragma once
#include <memory>

namespace engine::input {
class Input;
}

// The input the hero reads (steering drags, endgame taps): the engine's own input, unless a
// test hands over one it feeds.
class GameInput {
 public:
  static void Set(std::weak_ptr<const engine::input::Input> input);
  static const engine::input::Input* Get();
};
