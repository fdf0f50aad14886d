/*
 * Checks the report printed at the end of a run, from its parts up to the whole game. describe()
 * turns a level's standing into words, RunSummary::text() lays out the full report from plain
 * fields, and the last test lets autoplay run the game and looks for the same words in its output.
 * A change of wording therefore has to be made in several of these tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/ui/UiContext.h"
#include "flow/GameMaster.h"
#include "game/GameApp.h"
#include "game/RunSummary.h"

// Every way a level can stand at the end of a run, as the summary words it.
TEST(RunSummaryTest, TheOutcomeSaysHowTheLevelStands) {
  using G = GAME_STATE;
  using Menu = MENU_MODE;
  using In = INGAME_MODE;
  using D = DYING_TYPE;
  // The standing is filled by position, so reordering its fields would change what the rows mean;
  // values left out at the end take their defaults.
  struct Case {
    LevelStanding standing;
    const char* words;
  };
  // The kind of death is worded only in rows whose flag before it is true: the won rows carry
  // FORCED_BACK with false and do not mention it. The factor drops needless decimals, 10 as "x10"
  // and 1.5 as "x1.5".
  const Case cases[] = {
      {{G::MENU, Menu::PRE_INGAME, In::RUNNING}, "waiting for the tap to play"},
      {{G::INGAME, Menu::PRE_INGAME, In::RUNNING}, "still running"},
      {{G::INGAME, Menu::PRE_INGAME, In::RUNNING, true, D::FALLING_DOWN}, "dying (fell)"},
      {{G::INGAME, Menu::PRE_INGAME, In::ENDGAME_FIGHTING}, "still running: the endgame fight"},
      {{G::INGAME, Menu::PRE_INGAME, In::ENDGAME_AFTER_FIGHTING},
       "still running: the fight is won, the finale plays"},
      {{G::MENU, Menu::ENDGAME_WINNING, In::ENDGAME_AFTER_FIGHTING, false, D::FORCED_BACK, 10.f},
       "won x10"},
      {{G::MENU, Menu::ENDGAME_WINNING, In::ENDGAME_AFTER_FIGHTING, false, D::FORCED_BACK, 1.5f},
       "won x1.5"},
      {{G::MENU, Menu::ENDGAME_LOSING_TEMPO, In::RUNNING, true, D::FALLING_DOWN},
       "died (fell), a revive is offered"},
      {{G::MENU, Menu::ENDGAME_LOSING_PERMA, In::RUNNING, true, D::FORCED_BACK},
       "died (knocked back by a hazard), no revive left"},
      {{G::MENU, Menu::ENDGAME_LOSING_PERMA, In::ENDGAME_FIGHTING}, "lost the endgame fight"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.standing), c.words);
}

TEST(RunSummaryTest, TheTextNamesSceneLevelRewardsTimeSeedAndHash) {
  RunSummary s;
  s.scene = "Test Level";
  s.level = 3;
  s.outcome = "won x10";
  s.distance = 118.44f;
  s.gold = 350;
  s.keys = 1;
  s.frames = 600;
  s.simulatedSeconds = 10.0;
  s.realSeconds = 0.25;
  s.seed = 7;
  s.randomDraws = 12;
  s.stateHash = 0x2a178684b4535715ull;
  // Distance is rounded to one decimal (118.44 gives 118.4), both times to two, and the hash is
  // lower-case hex with no prefix.
  EXPECT_EQ(s.text(),
            "Test Level, level 3: won x10\n"
            "  ran 118.4 m, gold 350, keys 1\n"
            "  600 frames, 10.00 s simulated in 0.25 s, seed 7 (12 random numbers drawn), state "
            "hash 2a178684b4535715\n");
}

// The bot taps the middle of whatever screen it plays on: the run starts in every shape.
TEST(RunSummaryTest, AutoplayStartsTheRunInAnyWindowShape) {
  const glm::vec2 shapes[] = {{540, 960}, {960, 540}, {1920, 1080}, {400, 1200}};
  for (const glm::vec2 size : shapes) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                     ("autoplay-" + std::to_string(::getpid()));
    // All shapes share one folder, so it is emptied to keep progress from one run out of the next.
    std::filesystem::remove_all(dir);
    RunOptions o;
    o.headless = true;
    o.autoplay = true;
    o.frames = 90;
    o.saveDir = dir.string();
    GameApp app(o);
    // The size is captured by value and set as soon as the engine is ready, before the bot's first
    // tap.
    app.onEngineReady = [size](engine::Engine& e) {
      engine::ui::UiContext::of(e).setScreenSize(size);
    };
    testing::internal::CaptureStdout();
    ASSERT_EQ(app.run(), 0);
    const std::string summary = testing::internal::GetCapturedStdout();
    ASSERT_NE(GameMaster::Instance(), nullptr);
    EXPECT_EQ(GameMaster::Instance()->CurrentGameState(), GAME_STATE::INGAME) << summary;
    // The line break right after the words excludes longer outcomes such as "still running: the
    // endgame fight".
    EXPECT_NE(summary.find(": still running\n"), std::string::npos) << summary;
  }
}
