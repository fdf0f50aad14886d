#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SavePaths.h"
#include "engine/storage/SaveStore.h"
#include "flow/GameMaster.h"
#include "game/GameApp.h"

// Two games in one process: each plays the test level with its own seed, save file and input,
// stepped in turns frame by frame, and ends in the state it reaches when it runs alone. Nothing
// of one game's state may leak into the other's (singletons, channels, saves, analytics, ...).
namespace {

constexpr long long kFrames = 600;  // ten seconds of play

struct Player {
  std::string name;
  uint64_t seed;
  bool autoplay;
  int attackLevel;  // saved progress before the run (0: a new player)
};

const Player kFirst{"first", 11, true, 0};
const Player kSecond{"second", 22, false, 4};

// A new save folder for one run of a player, holding that player's progress.
std::string freshSave(const Player& p, const std::string& run) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   ("two-games-" + std::to_string(::getpid()) + "-" + p.name + "-" + run);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (p.attackLevel) {
    engine::SaveStore store(engine::SaveDatabase::open(engine::SavePaths::saveFile(dir)));
    store.saveInt("CurrentAttackLevel", p.attackLevel);
  }
  return dir.string();
}

std::unique_ptr<GameApp> makeGame(const Player& p, const std::string& run) {
  RunOptions o;
  o.headless = true;
  o.scene = "Test Level";
  o.seed = p.seed;
  o.saveDir = freshSave(p, run);
  o.autoplay = p.autoplay;
  auto app = std::make_unique<GameApp>(o);
  if (!p.autoplay) {
    // Taps a little later than the bot, then holds the hero to the right.
    using engine::input::InputEvent;
    app->script = [](long long frame, engine::input::Input& in) {
      if (frame == 12) in.push(InputEvent::touchDown(0, {270, 480}));
      if (frame == 13) in.push(InputEvent::touchUp(0, {270, 480}));
      if (frame == 70) in.push(InputEvent::touchDown(1, {200, 700}));
      if (frame > 70 && frame < 110)
        in.push(InputEvent::touchMove(1, {200.f + float(frame - 70) * 5.f, 700}));
    };
  }
  EXPECT_TRUE(app->setUp());
  return app;
}

uint64_t alone(const Player& p) {
  auto app = makeGame(p, "alone");
  for (long long i = 0; i < kFrames; ++i) app->stepHeadlessFrame();
  return app->stateHash();
}

}  // namespace

TEST(TwoGamesTest, TwoGamesSteppedInTurnsEachEndAsTheyDoAlone) {
  const uint64_t first = alone(kFirst);
  const uint64_t second = alone(kSecond);
  ASSERT_NE(first, second) << "the two players must play differently for this to show anything";

  for (bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst ? "the first game is destroyed first"
                                : "the second game is destroyed first");
    auto a = makeGame(kFirst, "together");
    auto b = makeGame(kSecond, "together");
    for (long long i = 0; i < kFrames; ++i) {
      a->stepHeadlessFrame();
      b->stepHeadlessFrame();
    }
    EXPECT_EQ(a->stateHash(), first);
    EXPECT_EQ(b->stateHash(), second);
    {
      // Each game's singletons are its own.
      engine::Engine::Scope inA(a->engine());
      GameMaster* gmA = GameMaster::Instance();
      engine::Engine::Scope inB(b->engine());
      GameMaster* gmB = GameMaster::Instance();
      ASSERT_NE(gmA, nullptr);
      ASSERT_NE(gmB, nullptr);
      EXPECT_NE(gmA, gmB);
      EXPECT_EQ(gmB->gameObject().scene()->engine(), &b->engine());
    }
    if (firstGoesFirst) {
      a.reset();
      b->stepHeadlessFrame();  // the other game plays on
      b.reset();
    } else {
      b.reset();
      a->stepHeadlessFrame();
      a.reset();
    }
    EXPECT_EQ(engine::Engine::current(), nullptr);
  }
}
