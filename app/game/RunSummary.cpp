/*
 * Gathers what a run came to and puts it into words. During the run, Watch remembers the level
 * being followed and how far the hero got; at the end, `of` joins that with the engine's counters
 * and the current state of GameMaster and PlayerController. describe turns the level's state into
 * a phrase, and text lays out the whole result. `of` reads live objects, so it has to be called
 * while the final scene still exists.
 */
#include "game/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "flow/GameMaster.h"
#include "player/PlayerController.h"

namespace {

std::string how(DYING_TYPE t) {
  return t == DYING_TYPE::FALLING_DOWN ? "fell" : "knocked back by a hazard";
}

std::string multiplier(float m) {
  char buf[32];
  // A value within 0.0001 of a whole number prints as that number: 10.00001 gives "x10", while 2.5
  // gives "x2.5".
  if (std::abs(m - std::round(m)) < 1e-4f)
    std::snprintf(buf, sizeof buf, "x%d", int(std::lround(m)));
  else
    std::snprintf(buf, sizeof buf, "x%g", double(m));
  return buf;
}

}  // namespace

// In game, the ingame mode decides and the menu mode is ignored; an ingame value that matches no
// case falls through to the menu switch.
std::string describe(const LevelStanding& s) {
  if (s.state == GAME_STATE::INGAME) {
    switch (s.ingame) {
      case INGAME_MODE::RUNNING:
        return s.heroDead ? "dying (" + how(s.dyingType) + ")" : "still running";
      case INGAME_MODE::ENDGAME_BATTLE_CRY:
      case INGAME_MODE::ENDGAME_FIGHTING:
        return "still running: the endgame fight";
      case INGAME_MODE::ENDGAME_AFTER_FIGHTING:
        return "still running: the fight is won, the finale plays";
    }
  }
  switch (s.menu) {
    case MENU_MODE::PRE_INGAME:
      return "waiting for the tap to play";
    case MENU_MODE::ENDGAME_WINNING:
      return "won " + multiplier(s.goldMultiplier);
    case MENU_MODE::ENDGAME_LOSING_TEMPO:
      return "died (" + how(s.dyingType) + "), a revive is offered";
    case MENU_MODE::ENDGAME_LOSING_PERMA:
      // The same menu mode covers two endings, and only heroDead tells a death from a lost fight.
      return s.heroDead ? "died (" + how(s.dyingType) + "), no revive left"
                        : "lost the endgame fight";
  }
  return "unknown";
}

void RunSummary::Watch::begin(const std::string& startScene) {
  scene = startScene;
  level = 0;
  // Zeroed before looking for a level, so a scene without a GameMaster reports level 0 and no
  // distance.
  startZ = furthestZ = 0.f;
  if (auto* gm = GameMaster::Instance()) follow(gm);
}

void RunSummary::Watch::follow(GameMaster* gm) {
  master = gm->ref<GameMaster>();
  if (auto* s = gm->gameObject().scene(); s && master) scene = s->name();
  level = gm->currentFakeLevel ? gm->currentFakeLevel->Value() : 0;
  startZ = furthestZ = 0.f;
  if (auto* pc = PlayerController::Instance()) startZ = furthestZ = pc->transform().position().z;
}

void RunSummary::Watch::afterFrame() {
  // A different GameMaster means a new level, so start and furthest are reset before this frame's
  // position counts. Otherwise the previous level's distance would carry over.
  if (auto* gm = GameMaster::Instance(); gm && gm != master.get()) follow(gm);
  if (auto* pc = PlayerController::Instance(); pc && !pc->IsDead())
    furthestZ = std::max(furthestZ, pc->transform().position().z);
}

RunSummary RunSummary::of(engine::Engine& e, const Watch& watch, uint64_t stateHash) {
  RunSummary r;
  r.scene = watch.scene;
  r.level = watch.level;
  // A hero who started at z 2 and got to 52.5 alive ran 50.5 m, wherever the body ended up.
  r.distance = watch.furthestZ - watch.startZ;
  r.frames = e.time().frameCount();
  r.simulatedSeconds = e.time().unscaledTime();
  r.seed = e.random().seed();
  r.randomDraws = e.random().draws();
  r.stateHash = stateHash;
  auto* gm = GameMaster::Instance();
  auto* pc = PlayerController::Instance();
  // Without a level, the counters above are still reported, and gold and keys stay 0.
  if (!gm) {
    r.outcome = "no level in this scene";
    return r;
  }
  LevelStanding s;
  s.state = gm->CurrentGameState();
  s.menu = gm->CurrentMenuMode();
  s.ingame = gm->CurrentIngameMode();
  s.goldMultiplier = gm->WinningGoldMultiplier();
  if (pc) {
    s.heroDead = pc->IsDead();
    s.dyingType = pc->DyingType();
  }
  r.outcome = describe(s);
  if (gm->currentFakeGold) r.gold = gm->currentFakeGold->Value();
  if (gm->currentFakeKey) r.keys = gm->currentFakeKey->Value();
  return r;
}

std::string RunSummary::text() const {
  char buf[512];
  // Scene and outcome are joined as strings and not through the fixed buffer, so their length does
  // not matter.
  std::string out = scene;
  if (level > 0) out += ", level " + std::to_string(level);
  out += ": " + outcome + "\n";
  std::snprintf(buf, sizeof buf, "  ran %.1f m, gold %d, keys %d\n", double(distance), gold, keys);
  out += buf;
  std::snprintf(buf, sizeof buf, "  %lld frames, %.2f s simulated", frames, simulatedSeconds);
  out += buf;
  if (realSeconds >= 0) {
    std::snprintf(buf, sizeof buf, " in %.2f s", realSeconds);
    out += buf;
  }
  // The casts match %llu and %llx on platforms where uint64_t is a plain unsigned long.
  std::snprintf(buf, sizeof buf, ", seed %llu (%llu random numbers drawn), state hash %016llx\n",
                (unsigned long long)seed, (unsigned long long)randomDraws,
                (unsigned long long)stateHash);
  return out + buf;
}
