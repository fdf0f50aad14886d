#pragma once
#include <string>

#include "engine/core/Component.h"

// For buttons set up in scenes: opens a scene by name at once, replacing the open ones.
class OpenSceneManager : public engine::Component {
 public:
  void OpenScene(const std::string& name);
};
