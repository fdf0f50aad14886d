#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FlowDriver.h"
#include "core/SaveGame.h"
#include "endgame/EndgameHandler.h"
#include "engine/core/Engine.h"
#include "flow/GameMaster.h"
#include "game/GameApp.h"
#include "player/PlayerController.h"

// The autoplay bot plays the campaign headless with a fixed seed, as a player would from the
// home screen: it must win every level. Three blocks of ten levels run as three tests (each
// from a save that stands at its first level), and each prints its table.
namespace {

struct Result {
  int level = 0;
  std::string outcome = "not reached";
  double seconds = 0;
  int gold = 0, goldBeforeFinale = 0;
  std::string finale;
};

const char* finaleName(ENDGAME_SCENARIO s) {
  switch (s) {
    case ENDGAME_SCENARIO::TREASURE:
      return "treasure";
    case ENDGAME_SCENARIO::HIGH_STRIKER:
      return "high striker";
    case ENDGAME_SCENARIO::PRINCESS:
      return "princess";
    case ENDGAME_SCENARIO::BOSS_SHELL:
      return "boss shell";
  }
  return "?";
}

class CampaignBotTest : public ::testing::TestWithParam<int> {};

TEST_P(CampaignBotTest, TheBotWinsEveryLevel) {
  const int first = GetParam(), last = first + 9;
  RunOptions o;
  o.headless = true;
  o.autoplay = true;
  o.seed = 1;
  o.seedGiven = true;
  o.frames = 1'000'000;  // the loop below ends the run
  o.saveDir = flow_driver::freshSaveDir("campaign-" + std::to_string(first)).string();
  GameApp app(o);
  app.onEngineReady = [first](engine::Engine&) {
    Runner::Core::SaveGame::Save("CurrentLevel", first);
    Runner::Core::SaveGame::Save("CurrentLevelFake", first);
  };
  ASSERT_TRUE(app.setUp());

  std::vector<Result> results;
  GameMaster* level = nullptr;
  double runStart = -1;
  bool settled = false;
  // At most four simulated minutes a level.
  for (long long f = 0; f < 60LL * 240 * 10; ++f) {
    app.stepHeadlessFrame();
    engine::Engine::Scope scope(app.engine());
    auto* gm = GameMaster::Instance();
    if (!gm) continue;
    const double now = app.engine().time().time();
    if (gm != level) {
      level = gm;
      settled = false;
      if (gm->currentFakeLevel->Value() > last) break;
      results.emplace_back();
      results.back().level = gm->currentFakeLevel->Value();
    }
    Result& r = results.back();
    if (gm->CurrentGameState() == GAME_STATE::INGAME && runStart < 0) runStart = now;
    if (gm->CurrentGameState() == GAME_STATE::MENU &&
        gm->CurrentMenuMode() == MENU_MODE::PRE_INGAME)
      runStart = -1;
    if (gm->IsIngameIn(INGAME_MODE::ENDGAME_AFTER_FIGHTING))
      r.goldBeforeFinale = gm->currentFakeGold->Value();
    if (settled || gm->CurrentGameState() != GAME_STATE::MENU) continue;
    const MENU_MODE m = gm->CurrentMenuMode();
    if (m == MENU_MODE::PRE_INGAME) continue;
    settled = true;
    r.seconds = now - runStart;
    r.gold = gm->currentFakeGold->Value();
    if (auto* eh = EndgameHandler::Instance()) r.finale = finaleName(eh->CurrentEndgameScenario());
    if (m == MENU_MODE::ENDGAME_WINNING) {
      r.outcome = "won";
    } else {
      auto* pc = PlayerController::Instance();
      const float z = pc ? pc->transform().position().z : 0.f;
      char buf[64];
      std::snprintf(buf, sizeof buf, "lost at %.1f m", z);
      r.outcome = buf;
      break;
    }
  }

  // The finale's multiplier shows as the gold after it over the gold before it.
  std::printf("level | outcome        | time (s) | gold | finale\n");
  for (auto& r : results)
    std::printf("%5d | %-14s | %8.1f | %4d | %s (x%.1f)\n", r.level, r.outcome.c_str(), r.seconds,
                r.gold, r.finale.c_str(),
                r.goldBeforeFinale > 0 ? double(r.gold) / r.goldBeforeFinale : 0.0);
  std::fflush(stdout);
  int won = 0;
  for (auto& r : results) {
    if (r.level < first || r.level > last) continue;
    EXPECT_EQ(r.outcome, "won") << "level " << r.level;
    won += r.outcome == "won";
  }
  EXPECT_EQ(won, 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignBotTest, ::testing::Values(1, 11, 21),
                         [](const auto& info) { return "From" + std::to_string(info.param); });

}  // namespace
