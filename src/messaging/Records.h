#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseItem.h"

// Payload records carried on channels and on the typed event bus.

// End of a level: state 1 won, 0 died with a revive offered, -1 died.
struct EndGameEvent {
  int state = 0;
  std::vector<Runner::Core::ItemWithQuantity> claimReward;
  bool enablePreEndGame = false;
};

struct RevieEvent {};

// A granted item flying to its counter on screen.
struct RewardEvent {
  std::shared_ptr<Runner::Core::BaseItem> item;
  int quantity = 0;
  glm::vec2 pos{0.f};
  bool watchADS = false;
  std::function<void()> onFinishMove;
};

// A short message box.
struct DialogEvent {
  std::string content;
  std::string title;
  bool CloseButton = false;
  float time = 0.f;
};
