#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "flow/GameMaster.h"
#include "flow/GameState.h"
#include "player/DyingType.h"

namespace engine {
class Engine;
}

// What a run came to, printed when it ends: scene and level, how it ended, how far the hero ran
// and what it collected, how long it ran and with which seed, and the state hash a replay of it
// must reach.
struct RunSummary {
  // Follows the run: begun once the start scene is built, told after every frame. When a level
  // comes in (the splash and "Home" load one, and a won or lost level the next), it follows that
  // level from its start: the summary speaks of the level the run ended in.
  struct Watch {
    std::string scene;
    int level = 0;  // the displayed level at the start; 0 in a scene without a level
    float startZ = 0.f, furthestZ = 0.f;
    engine::Ref<GameMaster> master;  // the level followed
    void begin(const std::string& startScene);
    void afterFrame();  // the furthest the hero got alive (a falling hero drifts on)

   private:
    void follow(GameMaster* gm);
  };

  std::string scene;
  int level = 0;
  std::string outcome;
  float distance = 0.f;  // metres run forward since the start
  int gold = 0, keys = 0;
  long long frames = 0;
  double simulatedSeconds = 0.0;
  double realSeconds = -1.0;  // shown when not negative (headless runs)
  uint64_t seed = 0, randomDraws = 0;
  uint64_t stateHash = 0;

  static RunSummary of(engine::Engine& e, const Watch& watch, uint64_t stateHash);
  // Three lines: scene, level and outcome; distance and rewards; frames, time, seed and hash.
  std::string text() const;
};

// Where a level stands, in a player's words: "waiting for the tap to play", "still running",
// "won x10", "died (fell), a revive is offered", ...
struct LevelStanding {
  GAME_STATE state = GAME_STATE::MENU;
  MENU_MODE menu = MENU_MODE::PRE_INGAME;
  INGAME_MODE ingame = INGAME_MODE::RUNNING;
  bool heroDead = false;
  DYING_TYPE dyingType = DYING_TYPE::FORCED_BACK;
  float goldMultiplier = 0.f;
};
std::string describe(const LevelStanding& s);
