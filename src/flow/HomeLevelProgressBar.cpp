/*
 * Turns the displayed level into the state of the level strip and its two terrain pictures. Both
 * awake and the scene-loaded event go through the overload without arguments, which reads the
 * level and hands it to the one that does the work. That one derives everything from the level
 * number, so no progress is stored here.
 */
#include "flow/HomeLevelProgressBar.h"

void HomeLevelProgressBar::reflect(engine::FieldIO& io) {
  engine::field(io, "homeLevelProgressNodes", homeLevelProgressNodes);
  engine::field(io, "currentTerrain", currentTerrain);
  engine::field(io, "nextTerrain", nextTerrain);
  engine::field(io, "turtleShellIcon", turtleShellIcon);
  engine::field(io, "flagIcon", flagIcon);
  engine::field(io, "treasureIcon", treasureIcon);
  engine::field(io, "princessIcon", princessIcon);
  engine::field(io, "map1Icon", map1Icon);
  engine::field(io, "map2Icon", map2Icon);
  engine::field(io, "map3Icon", map3Icon);
  engine::field(io, "defaultIconColor", defaultIconColor);
  engine::field(io, "currentIconColor", currentIconColor);
  engine::field(io, "sceneLoaded", sceneLoaded);
  engine::field(io, "displayedLevel", displayedLevel);
}

// The cast picks the overload without arguments, since the name alone is ambiguous; onDestroy must
// name the same one to detach it.
void HomeLevelProgressBar::awake() {
  if (sceneLoaded)
    sceneLoaded->AddListener(
        this, static_cast<void (HomeLevelProgressBar::*)()>(&HomeLevelProgressBar::UpdateProgress));
  UpdateProgress();
}

void HomeLevelProgressBar::onDestroy() {
  if (sceneLoaded)
    sceneLoaded->RemoveListener(
        this, static_cast<void (HomeLevelProgressBar::*)()>(&HomeLevelProgressBar::UpdateProgress));
}

void HomeLevelProgressBar::UpdateProgress() {
  UpdateProgress(displayedLevel ? displayedLevel->Value() : 1);
}

namespace {
// Remainder and quotient that stay non-negative for levels below 1.
int floorMod(int a, int b) { return ((a % b) + b) % b; }
// Taking the remainder off first makes the division exact, so it rounds down: floorDiv(-1, 5) is
// (-1 - 4) / 5 = -1, where plain division gives 0.
int floorDiv(int a, int b) { return (a - floorMod(a, b)) / b; }
}  // namespace

// Levels count from 1, hence level - 1. Level 12 gives step 1, so node 0 is passed and node 1
// current, and block 2, so map3Icon shows now and map1Icon next.
void HomeLevelProgressBar::UpdateProgress(int level) {
  const int step = floorMod(level - 1, 5);
  using S = HOME_LEVEL_PROGRESS_NODE_STATUS;
  for (size_t i = 0; i < homeLevelProgressNodes.size(); ++i) {
    auto* node = homeLevelProgressNodes[i].get();
    if (!node) continue;
    const int n = int(i);
    if (n < step)
      node->UpdateNodeStatus(S::PASSED, defaultIconColor);
    else if (n == step)
      node->UpdateNodeStatus(S::CURRENT, currentIconColor);
    else
      node->UpdateNodeStatus(S::INCOMING, defaultIconColor);
  }
  const int map = floorMod(floorDiv(level - 1, 5), 3);
  const std::string* maps[] = {&map1Icon, &map2Icon, &map3Icon};
  if (auto* img = currentTerrain.get()) img->sprite = *maps[map];
  if (auto* img = nextTerrain.get()) img->sprite = *maps[(map + 1) % 3];
}

// Takes the remainder of level itself, not of level - 1, so the last level of a block, such as 5
// or 10, gives 0 and reaches the default case.
const std::string& HomeLevelProgressBar::DestinationIcon(int level) const {
  switch (floorMod(level, 5)) {
    case 1:
    case 2:
      return turtleShellIcon;
    case 3:
      return flagIcon;
    case 4:
      return treasureIcon;
    default:
      return princessIcon;
  }
}
