#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/CamerasController.h"
#include "core/SaveGame.h"
#include "endgame/BossContainer.h"
#include "endgame/BossHighStriker.h"
#include "endgame/BossShell.h"
#include "endgame/CardThrower.h"
#include "endgame/EndgameHandler.h"
#include "endgame/HighStrikerMath.h"
#include "endgame/UIBossHighStriker.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "flow/GameMaster.h"
#include "flow/HudManager.h"
#include "game/GameApp.h"
#include "messaging/Channels.h"
#include "messaging/Variable.h"
#include "player/PlayerController.h"
#include "player/PlayerStriker.h"

// The shipped test level played as a player would, through the app's own frame step: a tap on the
// home screen starts the run, a drag takes the hero past the pit, taps strike the boss, and each
// finale is played with the taps and drags it asks for, until the level is won (or lost).
namespace {

using engine::input::InputEvent;

constexpr glm::vec2 kScreenMiddle{270.f, 480.f};

// The player's hands, one frame at a time.
struct Hands {
  engine::input::Input* in = nullptr;
  long long frame = 0;
  int finger = 10;
  std::optional<long long> releaseAt;
  int releaseFinger = 0;
  glm::vec2 releasePoint{0.f};
  std::optional<glm::vec2> drag;
  int dragFinger = 0;

  bool busy() const { return releaseAt.has_value(); }
  // A press now, released on the next frame.
  void tap(glm::vec2 at = kScreenMiddle) {
    in->push(InputEvent::touchDown(finger, at));
    releaseAt = frame + 1;
    releaseFinger = finger++;
    releasePoint = at;
  }
  // A finger held down and moved sideways by `pixels` each frame this is called.
  void dragBy(float pixels) {
    if (!drag) {
      drag = glm::vec2(270.f, 700.f);
      dragFinger = finger++;
      in->push(InputEvent::touchDown(dragFinger, *drag));
      return;
    }
    drag->x += pixels;
    in->push(InputEvent::touchMove(dragFinger, *drag));
  }
  void endDrag() {
    if (!drag) return;
    in->push(InputEvent::touchUp(dragFinger, *drag));
    drag.reset();
  }
  void beginFrame(long long f, engine::input::Input& input) {
    in = &input;
    frame = f;
    if (releaseAt && frame >= *releaseAt) {
      in->push(InputEvent::touchUp(releaseFinger, releasePoint));
      releaseAt.reset();
    }
  }
};

struct RunPlan {
  int displayedLevel = 1;
  float seconds = 45.f;
  bool strike = true;      // tap during the fight
  bool skipThePit = true;  // steer round the pit (else the first pass falls in)
  bool reviveAfterDeath = false;
  int rewardIndex = 0;                 // the saved index of the next end-of-level reward
  std::function<void(Hands&)> finale;  // input once the fight is won
};

// What a run saw.
struct Outcome {
  std::vector<EndGameEvent> ui;
  std::vector<float> uiTimes;
  int goldBeforeWin = -1;  // the level's gold in the last frame still in play
  int goldAfterWin = -1;
  int goldAtResult = -1;  // when the fight was decided
  float triggerTime = -1.f, fightTime = -1.f, resultTime = -1.f;
  int taps = 0;
};

class EndgamePlayThrough : public ::testing::Test {
 protected:
  void play(const RunPlan& r) {
    const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                     ("endgame-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RunOptions o;
    o.headless = true;
    o.scene = "Test Level";
    o.saveDir = dir.string();
    o.frames = (long long)(r.seconds * 60.f);
    app = std::make_unique<GameApp>(o);
    app->onEngineReady = [this, r](engine::Engine& e) {
      Runner::Core::SaveGame::Save("CurrentLevel", 2);
      Runner::Core::SaveGame::Save("CurrentLevelFake", r.displayedLevel);
      Runner::Core::SaveGame::Save(CardThrower::kRewardIndexKey, r.rewardIndex);
      channel = e.assets().get<EndGameEventGameEvent>("End-game UI");
      channel->AddListener(this, [this, &e](const EndGameEvent& ev) {
        out.ui.push_back(ev);
        out.uiTimes.push_back(e.time().time());
        if (ev.state == 1)
          out.goldAfterWin = e.assets().get<IntVariable>("Gold collected in the level")->Value();
      });
    };
    auto hands = std::make_shared<Hands>();
    app->script = [this, hands, r](long long frame, engine::input::Input& in) {
      Hands& h = *hands;
      h.beginFrame(frame, in);
      if (frame == 5) h.tap();  // tap to play
      auto* gm = GameMaster::Instance();
      auto* pc = PlayerController::Instance();
      if (!gm || !pc || frame < 10) return;
      const float now = app->engine().time().time();
      const glm::vec3 hero = pc->transform().position();
      // The pit takes the left of the track at z 40-46; its right strip stays.
      const bool steering = gm->IsIngameIn(INGAME_MODE::RUNNING) && !pc->IsDead() && hero.z > 8.f &&
                            hero.z < 39.f && hero.x < 1.45f && (r.skipThePit || !out.ui.empty());
      if (steering)
        h.dragBy(8.f);
      else if (h.drag && gm->IsIngameIn(INGAME_MODE::RUNNING))
        h.endDrag();
      // A death on the track: the revive is taken half a second after it is offered.
      if (r.reviveAfterDeath && out.ui.size() == 1 && out.ui[0].state == 0 &&
          now > out.uiTimes[0] + 0.5f && !revived) {
        revived = true;
        app->engine().assets().get<RevieEventGameEvent>("Player reviving")->Raise(RevieEvent{});
      }
      if (gm->CurrentGameState() == GAME_STATE::INGAME && gm->currentFakeGold)
        out.goldBeforeWin = gm->currentFakeGold->Value();
      if (out.triggerTime < 0.f && gm->IsIngameIn(INGAME_MODE::ENDGAME_BATTLE_CRY))
        out.triggerTime = now;
      if (gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING)) {
        if (out.fightTime < 0.f) out.fightTime = now;
        // Rapid taps strike the boss and fill the gauge for perfect strikes.
        if (r.strike && frame % 4 == 0 && !h.busy()) {
          h.tap();
          ++out.taps;
        }
      } else if (out.fightTime >= 0.f && out.resultTime < 0.f) {
        out.resultTime = now;
        out.goldAtResult = gm->currentFakeGold ? gm->currentFakeGold->Value() : -1;
      }
      if (gm->IsIngameIn(INGAME_MODE::ENDGAME_AFTER_FIGHTING) && r.finale) r.finale(h);
    };
    ASSERT_EQ(app->run(), 0);
  }

  void TearDown() override {
    if (channel) channel->RemoveListener(this);
  }

  // The level's gold after a win with multiplier m, as the state machine works it out.
  int expectedGold(float m) const {
    return out.goldBeforeWin + int((m - 1.f) * float(out.goldBeforeWin));
  }
  void expectWonOnce() {
    ASSERT_EQ(out.ui.size(), 1u);
    EXPECT_EQ(out.ui[0].state, 1);
    EXPECT_EQ(GameMaster::Instance()->CurrentMenuMode(), MENU_MODE::ENDGAME_WINNING);
    // The usual boss's entry takes 6.5 s before the fight, the treasure chest's 4.3 s.
    EXPECT_GT(out.fightTime, out.triggerTime + 4.f);
    EXPECT_GT(out.taps, 0);
    ASSERT_GT(out.goldBeforeWin, 0);  // the run's income bonus at least
  }
  EndgameHandler& director() { return *EndgameHandler::Instance(); }

  std::unique_ptr<GameApp> app;
  std::shared_ptr<EndGameEventGameEvent> channel;
  Outcome out;
  bool revived = false;
};

TEST_F(EndgamePlayThrough, BossShellSteeredIntoTheX5WallMultipliesTheGoldByFive) {
  RunPlan r;
  r.displayedLevel = 1;
  r.finale = [](Hands& h) {
    auto* shell = EndgameHandler::Instance()->bossShell.get();
    if (!shell || !shell->Flying()) return;
    // Past the first row's gap, a drag to the right takes it round the x3 wall to the x5 one.
    if (shell->transform().position().z > 178.f && shell->transform().position().x < 2.99f)
      h.dragBy(40.f);
    else
      h.endDrag();
  };
  play(r);
  ASSERT_NO_FATAL_FAILURE(expectWonOnce());
  EXPECT_EQ(director().CurrentEndgameScenario(), ENDGAME_SCENARIO::BOSS_SHELL);
  auto& shell = *director().bossShell;
  EXPECT_FALSE(shell.Flying());
  EXPECT_FLOAT_EQ(shell.transform().position().x, 3.f);  // steered to the clamp, never past it
  EXPECT_EQ(CamerasController::Instance()->CurrentCamera(),
            TARGET_CAMERA::BOSS_SHELL_FOLLOWING_CAMERA);
  // The shell took the ten coins down the middle and the seven along the right edge.
  EXPECT_EQ(out.goldBeforeWin - out.goldAtResult, 17);
  EXPECT_EQ(out.goldAfterWin, expectedGold(5.f));
}

TEST_F(EndgamePlayThrough, BossShellLeftAloneHitsTheX3Wall) {
  RunPlan r;
  r.displayedLevel = 2;
  play(r);
  ASSERT_NO_FATAL_FAILURE(expectWonOnce());
  EXPECT_EQ(director().CurrentEndgameScenario(), ENDGAME_SCENARIO::BOSS_SHELL);
  EXPECT_NEAR(director().bossShell->transform().position().x, 0.f, 1e-4f);
  EXPECT_EQ(out.goldBeforeWin - out.goldAtResult, 10);  // the coins down the middle
  EXPECT_EQ(out.goldAfterWin, expectedGold(3.f));
}

TEST_F(EndgamePlayThrough, HighStrikerStoppedInTheDoubleZoneMultipliesByTheMeter) {
  RunPlan r;
  r.displayedLevel = 3;
  float needle = -1.f;
  r.finale = [&needle](Hands& h) {
    auto* hud = Runner::Core::UI::HudManager::Instance();
    auto* meter = dynamic_cast<UIBossHighStriker*>(hud ? hud->BossHighStrikerMeter() : nullptr);
    if (!meter || !meter->IsRunning() || h.busy()) return;
    // Waits for the needle in the fourth zone (ratio 2) and taps the meter.
    const float t = meter->tweenGetPowerUp->normalizedTime();
    if (t > 0.75f && t < 0.82f) {
      needle = t;
      h.tap();
    }
  };
  play(r);
  ASSERT_NO_FATAL_FAILURE(expectWonOnce());
  ASSERT_GT(needle, 0.f);
  auto* meter = dynamic_cast<UIBossHighStriker*>(
      Runner::Core::UI::HudManager::Instance()->BossHighStrikerMeter());
  ASSERT_NE(meter, nullptr);
  // The hero's 35 power (20, +10, +5) at a ratio of 2: 1 + 1.4.
  EXPECT_FLOAT_EQ(meter->LastMultiplier(), 2.4f);
  auto& striker = *director().highStriker;
  EXPECT_FLOAT_EQ(striker.ratio, 2.4f);
  EXPECT_EQ(striker.IndexMul(), 24);
  EXPECT_EQ(striker.listItem.size(), 20u);  // x1.0 .. x1.9 and up to x2.9
  EXPECT_EQ(CamerasController::Instance()->CurrentCamera(), TARGET_CAMERA::HIGH_STRIKER_CAMERA);
  EXPECT_GT(PlayerController::Instance()->transform().position().y, -0.1f);  // still on the floor
  EXPECT_EQ(out.goldAfterWin, expectedGold(2.4f));
}

TEST_F(EndgamePlayThrough, TreasureCardWinsWithTheGoldUnchanged) {
  RunPlan r;
  r.displayedLevel = 4;
  play(r);
  ASSERT_NO_FATAL_FAILURE(expectWonOnce());
  EXPECT_EQ(director().CurrentEndgameScenario(), ENDGAME_SCENARIO::TREASURE);
  EXPECT_EQ(director().bossContainer->BossType(), BOSS_TYPE::TREASURE_BOSS);
  EXPECT_EQ(director().bossContainer->DoneHitsCount(), 0);  // a chest never strikes back
  // The card's throw takes 1.2 s after the fight is won; the gold stays as collected.
  EXPECT_NEAR(out.uiTimes[0] - out.resultTime, 1.2f, 0.05f);
  EXPECT_EQ(out.goldAfterWin, out.goldBeforeWin);
}

TEST_F(EndgamePlayThrough, ATreasureLevelWithEveryRewardGivenWinsAtOnce) {
  RunPlan r;
  r.displayedLevel = 9;
  r.rewardIndex = 99;
  r.seconds = 30.f;
  play(r);
  ASSERT_NO_FATAL_FAILURE(expectWonOnce());
  EXPECT_NEAR(out.uiTimes[0], out.resultTime, 0.02f);
  auto* card = CardThrower::Instance();
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->tweenPlayer->gameObject().activeSelf());  // no card shown
  EXPECT_EQ(out.goldAfterWin, out.goldBeforeWin);
}

TEST_F(EndgamePlayThrough, PrincessRescueMultipliesTheGoldByTen) {
  RunPlan r;
  r.displayedLevel = 5;
  play(r);
  ASSERT_NO_FATAL_FAILURE(expectWonOnce());
  EXPECT_EQ(director().CurrentEndgameScenario(), ENDGAME_SCENARIO::PRINCESS);
  EXPECT_EQ(CamerasController::Instance()->CurrentCamera(), TARGET_CAMERA::MEETING_PRINCESS_CAMERA);
  // The hero rode the elevator up to the sky castle.
  EXPECT_GT(PlayerController::Instance()->transform().position().y, 50.f);
  EXPECT_EQ(out.goldAfterWin, expectedGold(10.f));
}

TEST_F(EndgamePlayThrough, ALostFightEndsTheLevelWithoutARevive) {
  RunPlan r;
  r.displayedLevel = 2;
  r.strike = false;
  r.seconds = 35.f;
  play(r);
  ASSERT_EQ(out.ui.size(), 1u);
  EXPECT_EQ(out.ui[0].state, -1);
  EXPECT_EQ(director().bossContainer->DoneHitsCount(), 3);  // MaxHits blows, then no more
  EXPECT_EQ(GameMaster::Instance()->CurrentMenuMode(), MENU_MODE::ENDGAME_LOSING_PERMA);
  EXPECT_EQ(CamerasController::Instance()->CurrentCamera(), TARGET_CAMERA::ENDGAME_LOSING_CAMERA);
}

TEST_F(EndgamePlayThrough, AFallOffersTheReviveAndAFightLostAfterItEndsTheLevel) {
  RunPlan r;
  r.displayedLevel = 2;
  r.strike = false;
  r.skipThePit = false;
  r.reviveAfterDeath = true;
  r.seconds = 50.f;
  play(r);
  ASSERT_EQ(out.ui.size(), 2u);
  EXPECT_EQ(out.ui[0].state, 0);   // the fall: a revive offered
  EXPECT_EQ(out.ui[1].state, -1);  // the fight lost after the revive: none left
  EXPECT_GT(out.triggerTime, out.uiTimes[0]);
  EXPECT_EQ(director().bossContainer->DoneHitsCount(), 3);
}

}  // namespace
