#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace Runner::Core::UI {

// Keeps its (root) object when levels replace the scenes: the boxes around the levels live as
// long as the persistent managers of "Home" do.
class KeepAcrossLevels : public engine::Component {
 public:
  void awake() override { engine::Engine::get().dontDestroyOnLoad(gameObject()); }
};

}  // namespace Runner::Core::UI
