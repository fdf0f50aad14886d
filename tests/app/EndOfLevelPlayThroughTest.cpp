#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/SaveGame.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameMaster.h"
#include "game/GameApp.h"
#include "messaging/Channels.h"
#include "player/PlayerController.h"
#include "player/PlayerMover.h"
#include "player/PlayerStriker.h"
#include "services/ads/HouseAdNetwork.h"
#include "services/common/ServiceSlot.h"
#include "services/zum/ZUMAdsManager.h"
#include "ui/boxes/BoxAds.h"
#include "ui/boxes/BoxChest.h"
#include "ui/boxes/BoxEndGame.h"
#include "ui/boxes/BoxReward.h"
#include "ui_boxes/ScriptedAds.h"

// The test level played to its end through the game's own UI: a won level and a lost one, the
// end-of-level box's buttons pressed by touches where they are drawn, then what the save holds
// and whether the next level was asked for. The ads come from a scripted ad layer that
// completes every rewarded ad at once.
namespace {

using engine::input::InputEvent;

// A run on the test level with a finger for the steering and one for the buttons.
struct LevelRun {
  std::filesystem::path dir;
  std::unique_ptr<GameApp> app;
  std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
  int loads = 0;
  long long frame = 0;
  glm::vec2 finger{540.f, 1400.f};
  bool steering = false;
  int nextFinger = 10;
  std::vector<std::pair<long long, InputEvent>> queued;  // touches for later frames

  // With `localAds` the game's own ad layer serves the boxes: the house-ad network, which
  // completes every ad it shows in a headless run; otherwise the scripted one.
  explicit LevelRun(const std::string& name, long long frames, bool localAds = false) {
    dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
          (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RunOptions o;
    o.headless = true;
    o.scene = "Test Level";
    o.saveDir = dir.string();
    o.frames = frames;
    app = std::make_unique<GameApp>(o);
    app->onEngineReady = [this, localAds](engine::Engine& e) {
      if (!localAds) Runner::Core::UI::BoxAds::of(e).install(ads);
      if (auto load = e.assets().get<GameEvent>("Load-scene request"))
        load->AddListener(this, [this] { ++loads; });
    };
  }
  engine::Engine& engine() { return app->engine(); }
  // What the house-ad network has shown of a kind.
  int networkShown(Runner::Services::AdFormat kind) {
    auto network = std::static_pointer_cast<Runner::Services::HouseAdNetwork>(
        Runner::Services::findService<Runner::Services::AdMediation>(engine()));
    return network ? network->counts(kind).displayed : -1;
  }
  Runner::Core::UI::BoxEndGame* box() {
    return engine().findObjectOfType<Runner::Core::UI::BoxEndGame>();
  }
  engine::GameObject* control(const std::string& path) {
    auto* b = box();
    auto* t = b ? b->transform().find(path) : nullptr;
    return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
  }
  // A control of the chest room, when it is on screen.
  engine::GameObject* roomControl(const std::string& path) {
    auto* room = engine().findObjectOfType<Runner::Core::UI::BoxChest>();
    auto* t = room ? room->transform().find(path) : nullptr;
    return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
  }
  // A tap on a control: down now, up on the next frame.
  void tap(engine::GameObject& g, engine::input::Input& in) {
    auto* rt = g.getComponent<engine::ui::RectTransform>();
    auto* canvas = rt->rootCanvas();
    const glm::vec2 p = canvas->designToWindow(rt->designRect().centre());  // window pixels
    const int f = nextFinger++;
    in.push(InputEvent::touchDown(f, p));
    queued.push_back({frame + 1, InputEvent::touchUp(f, p)});
  }
  void flush(engine::input::Input& in) {
    for (auto it = queued.begin(); it != queued.end();)
      if (it->first <= frame) {
        in.push(it->second);
        it = queued.erase(it);
      } else {
        ++it;
      }
  }
  // Keeps the hero in the lane `x` with one finger held down (a drag of 1 px moves him
  // freeStypeRunningSwipeRatio / 60 units at 60 frames a second).
  void steerTo(float x, engine::input::Input& in) {
    auto* pc = PlayerController::Instance();
    if (!pc) return;
    if (!steering) {
      in.push(InputEvent::touchDown(1, finger));
      steering = true;
      return;
    }
    auto* mover = pc->PlayerMover();
    if (mover->IsInputLocked() || pc->PlayerStriker()->IsFightingOnWay()) return;
    const float pixels =
        (x - pc->transform().position().x) / (mover->freeStypeRunningSwipeRatio / 60.f);
    if (std::abs(pixels) < 1.f) return;
    finger.x += std::clamp(pixels, -320.f, 320.f);
    in.push(InputEvent::touchMove(1, finger));
  }
  void letGo(engine::input::Input& in) {
    if (!steering) return;
    in.push(InputEvent::touchUp(1, finger));
    steering = false;
  }
  int savedQuantity(const std::string& id) {
    auto inv = Runner::Core::SaveGame::LoadRecord("Inventory");
    if (!inv) return -1;
    for (auto& s : (*inv)["slots"])
      if (s["itemID"] == id) return s["quantity"].get<int>();
    return 0;
  }
};

// The lane a player keeps on the test level: right of the pit, in the middle for the coins,
// the enemy and the key, then right, where every hazard leaves the way clear.
float laneFor(float z) {
  if (z < 36.f) return 0.f;
  if (z < 46.5f) return 1.5f;
  if (z < 62.7f) return 0.f;
  return 1.5f;
}

}  // namespace

// A won level, with the game's own ad layer: the hero dodges, collects the gold and the key and
// reaches the boss; the fight and its finale (a multiplier of 1) stand in for the endgame. On
// the win panel the player sees the gold, triples it for a rewarded ad of the house-ad network
// and so moves on with one tap: the next level is asked for, and the save holds the gold and the
// banked key.
TEST(EndOfLevelPlayThroughTest, AWonLevelPaysOutAndMovesOn) {
  LevelRun run("end-won", 60 * 20, true);
  int goldAtWin = -1, collected = -1;
  bool tripled = false;
  long long panelAt = -1;
  run.app->script = [&](long long frame, engine::input::Input& in) {
    run.frame = frame;
    run.flush(in);
    if (frame == 5) in.push(InputEvent::touchDown(0, {540, 960}));
    if (frame == 6) in.push(InputEvent::touchUp(0, {540, 960}));
    auto* gm = GameMaster::Instance();
    auto* pc = PlayerController::Instance();
    if (frame < 12 || !gm || !pc) return;
    if (gm->CurrentGameState() == GAME_STATE::INGAME) {
      if (gm->CurrentIngameMode() == INGAME_MODE::RUNNING) {
        run.steerTo(laneFor(pc->transform().position().z), in);
        return;
      }
      run.letGo(in);
      if (gm->CurrentIngameMode() == INGAME_MODE::ENDGAME_FIGHTING) {
        goldAtWin = run.savedQuantity("dollar");
        collected = gm->currentFakeGold->Value();
        gm->OnEndgameWinning();
        gm->OnEndGameWinningCallBack(1.f);
      }
      return;
    }
    auto* watch = run.control("Payout/Watch");
    if (panelAt < 0 && run.control("Win")) panelAt = frame;
    if (watch && !tripled && panelAt >= 0 && frame > panelAt + 60) {
      run.tap(*watch, in);
      tripled = true;
    }
  };
  ASSERT_EQ(run.app->run(), 0);
  ASSERT_GE(goldAtWin, 0) << "the run never reached the fight";
  ASSERT_GT(collected, 0);
  EXPECT_TRUE(tripled);
  EXPECT_EQ(run.networkShown(Runner::Services::AdFormat::Rewarded), 1);
  EXPECT_EQ(run.loads, 1);
  EXPECT_EQ(ZUMAdsManager::Instance()->countInterstitial, 1);  // the level end, counted once
  // The level's gold, then three times it once the coins had flown to the counter.
  EXPECT_EQ(run.savedQuantity("dollar"), goldAtWin + collected + 3 * collected);
  // The key picked up on the way is banked (keys live in the inventory).
  EXPECT_EQ(run.savedQuantity("key"), 1);
  EXPECT_EQ(Runner::Core::SaveGame::Load("CurrentLevelFake", 0), 2);
  EXPECT_GT(Runner::Core::SaveGame::Load("CurrentProcessRewardInGame", 0.f), 0.f);
  EXPECT_FALSE(run.control("Win"));  // the panel closed on the way out
}

// A lost level: the hero collects the gold on the way, then steers into a hazard on the left;
// the revive offer pays the gold so far, and an ad revives him at the last flag. He then runs
// into the pit; the loss panel comes with no second offer, and its "No, thanks" asks for the
// next level. The level's gold is paid once.
TEST(EndOfLevelPlayThroughTest, ALostLevelOffersTheReviveThenLeaves) {
  LevelRun run("end-lost", 60 * 22);
  int revives = 0, losses = 0;
  bool sawRevive = false, sawLoss = false, leftTheLoss = false;
  int goldAtStart = -1, levelGold = -1;
  long long lossAt = -1;
  run.app->script = [&](long long frame, engine::input::Input& in) {
    run.frame = frame;
    run.flush(in);
    if (frame == 5) in.push(InputEvent::touchDown(0, {540, 960}));
    if (frame == 6) in.push(InputEvent::touchUp(0, {540, 960}));
    if (frame == 4) goldAtStart = run.savedQuantity("dollar");
    auto* gm = GameMaster::Instance();
    auto* pc = PlayerController::Instance();
    if (frame > 12 && gm && pc && gm->CurrentGameState() == GAME_STATE::INGAME) {
      const float z = pc->transform().position().z;
      // Into the log on the left at the first pass; into the pit after the revive.
      run.steerTo(sawRevive ? -0.8f : (z < 80.f ? laneFor(z) : -1.5f), in);
    } else {
      run.letGo(in);
    }
    if (auto* watch = run.control("Revive/Watch"); watch && !sawRevive) {
      sawRevive = true;
      ++revives;
      run.tap(*watch, in);
    }
    if (run.control("Lost") && !sawLoss) {
      sawLoss = true;
      ++losses;
      lossAt = frame;
    }
    if (auto* skip = run.control("Lost/No Thanks"); skip && !leftTheLoss && frame > lossAt + 30) {
      leftTheLoss = true;
      levelGold = gm ? gm->IngameRewards()[0].quantity : -1;
      run.tap(*skip, in);
    }
  };
  ASSERT_EQ(run.app->run(), 0);
  EXPECT_TRUE(sawRevive);
  EXPECT_TRUE(sawLoss);
  EXPECT_TRUE(leftTheLoss);
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(run.ads->rewardedShown, 1);
  EXPECT_EQ(run.loads, 1);
  EXPECT_GT(levelGold, 0);
  EXPECT_EQ(run.savedQuantity("dollar"), goldAtStart + levelGold);
  EXPECT_EQ(run.savedQuantity("key"), 1);  // the key picked up on the way is banked
  EXPECT_EQ(Runner::Core::SaveGame::Load("CurrentLevelFake", 1), 1);  // a loss does not advance
}

// A won level with two keys already owned: the key on the way makes three, so the win panel's
// "NEXT" leads to the chest room instead of the next level. The player opens three chests, one
// tap each (a key each), and leaves; only then is the next level asked for, and the save holds
// no key.
TEST(EndOfLevelPlayThroughTest, AThirdKeyOpensTheChestRoom) {
  LevelRun run("end-chest", 60 * 32);
  bool won = false, tappedNext = false, leftTheRoom = false;
  bool roomWithThreeKeys = false;
  int chestsTapped = 0, loadsBeforeLeaving = -1, skinsTaken = 0, opened = 0;
  long long nextTapAt = -1, lastChestAt = -1, cardTapAt = -1;
  run.app->script = [&](long long frame, engine::input::Input& in) {
    run.frame = frame;
    run.flush(in);
    if (frame == 4) run.engine().assets().get<IntVariable>("Keys owned")->SetValue(2);
    if (frame == 5) in.push(InputEvent::touchDown(0, {540, 960}));
    if (frame == 6) in.push(InputEvent::touchUp(0, {540, 960}));
    auto* gm = GameMaster::Instance();
    auto* pc = PlayerController::Instance();
    if (frame < 12 || !gm || !pc) return;
    if (gm->CurrentGameState() == GAME_STATE::INGAME) {
      if (gm->CurrentIngameMode() == INGAME_MODE::RUNNING) {
        run.steerTo(laneFor(pc->transform().position().z), in);
        return;
      }
      run.letGo(in);
      if (!won && gm->CurrentIngameMode() == INGAME_MODE::ENDGAME_FIGHTING) {
        won = true;
        gm->OnEndgameWinning();
        gm->OnEndGameWinningCallBack(1.f);
      }
      return;
    }
    if (auto* next = run.control("Win/Next"); next && !tappedNext) {
      tappedNext = true;
      nextTapAt = frame;
      run.tap(*next, in);
      return;
    }
    if (!tappedNext || frame < nextTapAt + 30 || leftTheRoom) return;
    if (chestsTapped == 0 && run.roomControl("Room"))
      roomWithThreeKeys = run.engine().assets().get<IntVariable>("Keys owned")->Value() == 3;
    // A skin out of a chest shows its card over the room: "USE" takes it and closes the card.
    if (auto* reward = run.engine().findObjectOfType<Runner::Core::UI::BoxReward>()) {
      auto* t = reward->transform().find("Skin Card/Use");
      if (t && t->gameObject().activeInHierarchy() && frame > lastChestAt + 60 &&
          frame > cardTapAt + 60) {
        ++skinsTaken;
        cardTapAt = frame;
        run.tap(t->gameObject(), in);
        return;
      }
    }
    if (chestsTapped < 3 && frame > lastChestAt + 60 && frame > cardTapAt + 60) {
      if (auto* chest = run.roomControl("Room/Chests/Chest " + std::to_string(chestsTapped + 1) +
                                        "/Closed")) {
        run.tap(*chest, in);
        ++chestsTapped;
        lastChestAt = frame;
      }
      return;
    }
    if (chestsTapped == 3 && frame > lastChestAt + 60 && frame > cardTapAt + 60)
      if (auto* leave = run.roomControl("Room/No Thanks")) {
        loadsBeforeLeaving = run.loads;
        auto* room = run.engine().findObjectOfType<Runner::Core::UI::BoxChest>();
        for (int i = 1; i <= 9; ++i)
          opened += room->transform()
                        .find("Room/Chests/Chest " + std::to_string(i) + "/Open")
                        ->gameObject()
                        .activeSelf();
        run.tap(*leave, in);
        leftTheRoom = true;
      }
  };
  ASSERT_EQ(run.app->run(), 0);
  ASSERT_TRUE(won) << "the run never reached the fight";
  EXPECT_TRUE(tappedNext);
  EXPECT_TRUE(roomWithThreeKeys);
  EXPECT_EQ(chestsTapped, 3);
  EXPECT_TRUE(leftTheRoom);
  EXPECT_EQ(loadsBeforeLeaving, 0) << "the win panel asked for the next level";
  EXPECT_EQ(run.loads, 1);
  EXPECT_EQ(opened, 3) << "chests open when the room was left";
  EXPECT_EQ(run.savedQuantity("key"), 0);  // the three keys spent
  EXPECT_LE(skinsTaken, 3);
}
