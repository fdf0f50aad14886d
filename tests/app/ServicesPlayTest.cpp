#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "FlowDriver.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "flow/GameMaster.h"
#include "game/GameApp.h"
#include "messaging/Channels.h"
#include "player/PlayerController.h"
#include "services/ads/HouseAdNetwork.h"
#include "services/common/ServiceSettings.h"
#include "services/common/ServiceSlot.h"
#include "services/zum/ZUMAdsManager.h"
#include "services/zum/ZUMFirebaseManager.h"
#include "services/zum/ZUMManager.h"
#include "ui/boxes/BoxEndGame.h"

using engine::input::InputEvent;
using Runner::Services::AdFormat;

namespace {

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every line of the run's log, whatever its level.
struct LogCapture {
  std::ostringstream text;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink =
      std::make_shared<spdlog::sinks::ostream_sink_mt>(text);
  spdlog::level::level_enum before = spdlog::get_level();
  LogCapture() {
    sink->set_level(spdlog::level::trace);
    spdlog::default_logger()->sinks().push_back(sink);
    spdlog::set_level(spdlog::level::trace);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    spdlog::set_level(before);
  }
};

// The game in a headless run, stepped frame by frame. The parts of the level flow that are not
// built yet are played by the test the way their components will: the HUD's tap handler (the
// "Level_{0}_play" event and the interstitial skip reset), the endgame fight's result and the
// next level's load. The end-of-level box is the game's own: it counts the level end, asks for
// the interstitial before it opens and revives through a rewarded ad.
struct Play {
  std::filesystem::path dir;
  RunOptions options;
  std::unique_ptr<GameApp> app;
  engine::Engine* e = nullptr;
  engine::input::Input* input = nullptr;
  int playedLevel = 0;
  int interstitialsAtBox = 0;
  int interstitialsSeen = 0;
  int loadRequests = 0;
  std::vector<std::string> boxLog;  // what the stand-in box did, per level end

  explicit Play(const std::string& name) : dir(flow_driver::freshSaveDir(name)) {
    options.headless = true;
    options.verbose = true;  // every debug line goes to the log, for the key check
    options.scene = "Test Level";
    options.saveDir = (dir / "save").string();
    options.stateDir = (dir / "state").string();
    options.servicesFile = (dir / "services.json").string();
    std::ofstream(options.servicesFile) << R"({"ads": {"loadLatencySeconds": 0.5}})";
    app = std::make_unique<GameApp>(options);
    EXPECT_TRUE(app->setUp());
    e = &app->engine();
    input = &e->service<engine::input::Input>();
    if (auto load = asset<GameEvent>("Load-scene request"))
      load->AddListener(this, [this] { ++loadRequests; });
  }
  ~Play() { app.reset(); }

  template <class T>
  std::shared_ptr<T> asset(const std::string& n) {
    return e->assets().get<T>(n);
  }
  void step() { e->step(1.f / 60.f); }
  void run(float seconds) {
    for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) step();
  }
  bool runUntil(const std::function<bool()>& done, float limit = 30.f) {
    for (int i = 0; i < int(limit * 60.f) && !done(); ++i) step();
    return done();
  }
  int displayed() { return asset<IntVariable>("Displayed level")->Value(); }
  ZUMFirebaseManager& firebase() { return *ZUMFirebaseManager::Instance(); }
  ZUMAdsManager& ads() { return *ZUMAdsManager::Instance(); }
  int interstitialsShown() {
    return Runner::Services::findService<Runner::Services::AdMediation>(*e)
               ? std::static_pointer_cast<Runner::Services::HouseAdNetwork>(
                     Runner::Services::findService<Runner::Services::AdMediation>(*e))
                     ->counts(AdFormat::Interstitial)
                     .displayed
               : 0;
  }

  // The HUD's tap handler and a tap on the screen.
  void tapToPlay() {
    playedLevel = displayed();
    firebase().LogEvent("Level_" + std::to_string(playedLevel) + "_play");
    ads().SetSkipInterstitialAds(false);
    input->push(InputEvent::touchDown(0, {270, 480}));
    step();
    input->push(InputEvent::touchUp(0, {270, 480}));
    step();
  }
  void steer(float pixelsPerFrame) {
    glm::vec2 p{270.f, 700.f};
    input->push(InputEvent::touchDown(1, p));
    step();
    for (int i = 0; i < 8; ++i) {
      p.x += pixelsPerFrame;
      input->push(InputEvent::touchMove(1, p));
      step();
    }
    input->push(InputEvent::touchUp(1, p));
    step();
  }
  Runner::Core::UI::BoxEndGame* box() {
    return e->findObjectOfType<Runner::Core::UI::BoxEndGame>();
  }
  // The end-of-level box has opened: it counted the level end and asked the pacing rule
  // itself; what it showed is read off the ad network.
  void boxOpens(bool lost) {
    // The won / lost banner comes first, then the box (the remote delay, a second by default).
    EXPECT_TRUE(runUntil(
        [&] {
          auto* b = box();
          auto* panel = b ? (lost ? b->containerLose1.get() : b->containerWin.get()) : nullptr;
          return panel && panel->gameObject().activeInHierarchy();
        },
        5.f))
        << "level " << playedLevel << ": the box did not open";
    run(0.3f);
    const int shownNow = interstitialsShown();
    const bool shown = shownNow > interstitialsSeen;
    interstitialsSeen = shownNow;
    interstitialsAtBox += shown;
    boxLog.push_back("level " + std::to_string(playedLevel) + (lost ? " lost" : " won") +
                     (shown ? ": interstitial" : ": none"));
  }
  // The fight's result: the boss is beaten, then the finale pays out.
  void winTheEndgame() {
    ASSERT_TRUE(runUntil([] {
      auto* gm = GameMaster::Instance();
      return gm && gm->CurrentIngameMode() == INGAME_MODE::ENDGAME_BATTLE_CRY;
    })) << "the hero did not reach the boss area";
    run(0.6f);
    GameMaster::Instance()->OnEndgameWinning();
    GameMaster::Instance()->OnEndGameWinningCallBack(1.f);
    step();
  }
  // The box's "No, thanks" asks for the next level; the test loads it.
  void nextLevel() {
    const int before = loadRequests;
    ASSERT_NE(box(), nullptr);
    box()->noThankClick();
    EXPECT_EQ(loadRequests, before + 1);
    ASSERT_TRUE(e->scenes().loadScene("Test Level"));
    run(0.5f);
  }
};

// The catalogue: each event name as a pattern, with the parameter names it carries.
struct CatalogueEntry {
  std::regex name;
  std::vector<std::string> params;
};
const std::vector<CatalogueEntry>& catalogue() {
  static const std::vector<CatalogueEntry> c = {
      {std::regex("Level_[0-9]+_play"), {}},
      {std::regex("Level_[0-9]+_win"), {"currentDisplayedLevel"}},
      {std::regex("Level_[0-9]+_lose"), {"currentDisplayedLevel"}},
      {std::regex("Level_[0-9]+_WatchToRevive"), {}},
      {std::regex("Level_[0-9]+_UseMainReward"), {}},
      {std::regex("Behaviour_reach_boss_area_first_time"), {}},
      {std::regex("Behaviour_kill_enemy_first_time"), {}},
      {std::regex("Behaviour_hit_boss_area_first_time"), {}},
      {std::regex("ClickedUpgradeIncomeLevel"), {}},
      {std::regex("ClickedUpgradeAttackLevel"), {}},
      {std::regex("ChangeStatusMusicSound"), {}},
      {std::regex("ChangeStatusEffectSound"), {}},
      {std::regex("Voting_stars"), {"starNumber"}},
      {std::regex("Monetize_interstital"), {}},
      {std::regex("Monetize_interstital_success"), {}},
      {std::regex("Monetize_interstital_fail"), {}},
      {std::regex("Monetize_video_reward"), {}},
      {std::regex("Monetize_video_reward_success"), {}},
      {std::regex("Monetize_video_reward_fail"), {"*"}},
      {std::regex("video_rewards_click"), {}},
  };
  return c;
}

}  // namespace

TEST(ServicesPlayTest, ThreeLevelsWithTheLocalAdNetwork) {
  LogCapture log;
  Play p("services-play");
  // The services come up: the dependency check, two fetches (no address: built-in values), the
  // ad service with its first loads.
  ASSERT_TRUE(p.runUntil([&] {
    auto* zum = ZUMManager::Instance();
    return zum && zum->BootstrapDone() && p.firebase().inited();
  }));
  p.run(1.f);
  EXPECT_EQ(p.firebase().indexFecth, 2);

  // Level 1: keep right past the pit, beat the boss. The level argument 0 shows nothing.
  p.tapToPlay();
  p.steer(600.f);
  p.winTheEndgame();
  EXPECT_EQ(p.displayed(), 2);
  p.boxOpens(false);
  p.nextLevel();

  // Level 2: fall into the pit; the box opens (an interstitial: one level end counted, level
  // argument 1), the player watches a rewarded ad to revive, runs on and wins. The rewarded ad
  // keeps the next interstitial away until the next tap to play.
  p.tapToPlay();
  p.steer(-600.f);
  ASSERT_TRUE(p.runUntil([] { return PlayerController::Instance()->IsDead(); }));
  ASSERT_TRUE(p.runUntil(
      [] { return GameMaster::Instance()->CurrentMenuMode() == MENU_MODE::ENDGAME_LOSING_TEMPO; }));
  p.run(0.5f);
  p.boxOpens(true);
  int revived = 0;
  p.asset<RevieEventGameEvent>("Player reviving")->AddListener(&revived, [&](const RevieEvent&) {
    ++revived;
  });
  ASSERT_NE(p.box(), nullptr);
  p.box()->WatchToRevive();
  ASSERT_TRUE(p.runUntil([&] { return revived == 1; }, 5.f));
  p.step();
  EXPECT_FALSE(PlayerController::Instance()->IsDead());
  EXPECT_TRUE(p.ads().skipInterstitial);
  p.run(2.5f);  // the revive count-down
  p.steer(600.f);
  p.winTheEndgame();
  p.boxOpens(false);
  p.nextLevel();

  // Level 3: the tap lifts the skip; two level ends counted since the last interstitial.
  p.tapToPlay();
  p.steer(600.f);
  p.winTheEndgame();
  p.boxOpens(false);
  EXPECT_EQ(revived, 1);

  EXPECT_EQ(p.boxLog, (std::vector<std::string>{"level 1 won: none", "level 2 lost: interstitial",
                                                "level 2 won: none", "level 3 won: interstitial"}));
  EXPECT_EQ(p.ads().currentInterAdsId, p.ads().Interstitial_ID_AppLovin);  // level args below 3

  // The analytics stream: in order, and every event as the catalogue has it.
  const auto eventFile = std::filesystem::path(p.options.stateDir) / "analytics.jsonl";
  std::vector<std::string> names;
  std::ifstream in(eventFile);
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    const std::string name = e["name"];
    names.push_back(name);
    const CatalogueEntry* entry = nullptr;
    for (const auto& c : catalogue())
      if (std::regex_match(name, c.name)) entry = &c;
    ASSERT_NE(entry, nullptr) << name << " is not in the catalogue";
    if (entry->params == std::vector<std::string>{"*"}) continue;
    std::vector<std::string> params;
    for (auto it = e["params"].begin(); it != e["params"].end(); ++it) params.push_back(it.key());
    EXPECT_EQ(params, entry->params) << name;
    if (!params.empty() && params[0] == "currentDisplayedLevel") {
      EXPECT_EQ(name, "Level_" + e["params"]["currentDisplayedLevel"].get<std::string>() +
                          name.substr(name.rfind('_')));
    }
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "Level_1_play", "Behaviour_reach_boss_area_first_time", "Level_1_win",
                "Level_2_play", "Level_2_lose", "Monetize_interstital",
                "Monetize_interstital_success", "Level_2_WatchToRevive", "Monetize_video_reward",
                "Monetize_video_reward_success", "Level_2_win", "Level_3_play", "Level_3_win",
                "Monetize_interstital", "Monetize_interstital_success"}));

  // The SDK key is in the settings, and in no log line, event or save.
  const auto key =
      Runner::Services::findService<Runner::Services::ServiceSettings>(*p.e)->ads.sdkKey;
  ASSERT_EQ(key.size(), 86u);
  EXPECT_EQ(ZUMAdsManager::Instance()->KeyMaxApplovin, key);
  p.app.reset();  // everything written and closed
  const std::string logText = log.text.str();
  EXPECT_NE(logText.find("ZUM Bootstrap: done"), std::string::npos);  // the capture works
  EXPECT_EQ(logText.find(key), std::string::npos);
  EXPECT_EQ(readAll(eventFile).find(key), std::string::npos);
  for (const auto& f : std::filesystem::recursive_directory_iterator(p.dir)) {
    if (f.is_regular_file() && f.path().filename() != "services.json") {
      EXPECT_EQ(readAll(f.path()).find(key), std::string::npos) << f.path();
    }
  }
}

TEST(ServicesPlayTest, AHeadlessRunCanFailEveryAd) {
  Play p("services-fail");
  p.app.reset();
  p.options.ads = "fail";
  p.app = std::make_unique<GameApp>(p.options);
  ASSERT_TRUE(p.app->setUp());
  p.e = &p.app->engine();
  ASSERT_TRUE(p.runUntil([&] {
    auto* zum = ZUMManager::Instance();
    return zum && zum->BootstrapDone() && p.firebase().inited();
  }));
  int calls = 0;
  ZUMManager::Instance()->ShowDefaultRewardAds([&](ZUMAdsManager::ShowAdsStatus) { ++calls; });
  p.run(1.f);
  EXPECT_EQ(calls, 0);
  std::ifstream in(std::filesystem::path(p.options.stateDir) / "analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find("\"Monetize_video_reward_fail\""), std::string::npos);
  EXPECT_NE(all.find("\"AD_DISPLAY_FAILED\""), std::string::npos);
}
