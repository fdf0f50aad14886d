/*
 * Plays the home screen's boxes by taps on a headless game, then starts a second game on the same
 * folder to see what was kept. Session owns the game: its constructor brings up the home screen,
 * tap() sends a touch and steps two frames, run() gives a box time to open or close, and shown(),
 * text() and quantity() read the result. Nothing moves unless the engine is stepped, so a check
 * after a tap sees just the frames stepped so far. The first Session ends with its block, before
 * the second one loads the saves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FlowDriver.h"
#include "core/SaveGame.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/HomeScript.h"
#include "game/GameApp.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Variable.h"

using engine::input::InputEvent;

namespace {

// The game headless over a save folder, driven by taps on the screen.
struct Session {
  RunOptions options;
  std::unique_ptr<GameApp> app;
  engine::Engine* e = nullptr;

  // Returns with the home screen up and its cover open, so a test can tap at once. The scope makes
  // this engine the current one for the flow_driver calls, which take no engine argument.
  explicit Session(const std::filesystem::path& dir) {
    options.headless = true;  // the default start: the splash, then Home over the saved level
    options.saveDir = (dir / "save").string();
    options.stateDir = (dir / "state").string();
    options.servicesFile = (dir / "services.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // GameApp gets its path.
    std::ofstream(options.servicesFile) << R"({"ads": {"loadLatencySeconds": 0.1}})";
    app = std::make_unique<GameApp>(options);
    EXPECT_TRUE(app->setUp());
    e = &app->engine();
    engine::Engine::Scope scope(*e);
    int frames = 0;
    // At most 60 * 30 = 1800 frames, thirty simulated seconds: a start that gets stuck ends in a
    // failed check and not in an endless loop.
    while (frames < 60 * 30 && !(flow_driver::homeScreenShown() && flow_driver::coverOpen())) {
      e->step(1.f / 60.f);
      ++frames;
    }
    EXPECT_TRUE(flow_driver::homeScreenShown() && flow_driver::coverOpen())
        << "the home screen did not come up in " << frames << " frames";
    // The daily reward and the wheel wait for the second level: the player is past it.
    asset<IntVariable>("Displayed level")->SetValue(2);
    // The view is told of the new level by hand, after the variable is set; the half second below
    // lets the buttons follow.
    if (auto* home = Runner::Core::HomeScript::Instance()) home->UpdateViewLevel();
    run(0.5f);
  }
  template <class T>
  std::shared_ptr<T> asset(const std::string& n) {
    return e->assets().get<T>(n);
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 0.2 s gives 12 frames, 12 s gives 720.
    for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) e->step(1.f / 60.f);
  }
  engine::GameObject* find(const std::string& path) {
    engine::Engine::Scope scope(*e);
    return flow_driver::find(path);
  }
  // A path that finds nothing counts as not shown, just like an inactive object.
  bool shown(const std::string& path) {
    auto* g = find(path);
    return g && g->activeInHierarchy();
  }
  // A finger down and up on the middle of a UI object, a frame apart.
  void tap(const std::string& path) {
    // A failed ASSERT leaves tap() only; the test itself goes on with its next line.
    auto* g = find(path);
    ASSERT_TRUE(g) << "no " << path;
    ASSERT_TRUE(g->activeInHierarchy()) << path << " is not on screen";
    const glm::vec2 at = flow_driver::windowPointOf(*g);
    ASSERT_GE(at.x, 0.f) << path << " is not on the UI";
    auto& input = e->service<engine::input::Input>();
    input.push(InputEvent::touchDown(0, at));
    // Down and up each get a step of their own, so the UI sees a press in one frame and the
    // release in the next.
    e->step(1.f / 60.f);
    input.push(InputEvent::touchUp(0, at));
    e->step(1.f / 60.f);
  }
  std::string text(const std::string& path) {
    auto* g = find(path);
    auto* t = g ? g->getComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  // Both the inventory and the item must exist as assets, since the pointers are used unchecked.
  int quantity(const std::string& item) {
    return asset<InventoryVariable>("Inventory")
        ->GetQuantityItem(*asset<Runner::Core::BaseItem>(item));
  }
};

const std::string kHome = "UI/Home Screen/";

TEST(MenuBoxesSession, EveryButtonOpensItsBoxAndWhatIsBoughtAndClaimedStays) {
  const auto dir = flow_driver::freshSaveDir("menu-boxes");
  {
    Session s(dir);
    // The daily reward: the first day is due at once.
    s.tap(kHome + "Left Buttons/Daily Reward");
    s.run(0.5f);
    ASSERT_TRUE(s.shown("Menu Boxes/Daily Reward Box/Panel"));
    // Read before the claim, so the check below measures the gain of 100 whatever gold the player
    // starts with.
    const int goldBefore = s.quantity("Gold");
    s.tap("Menu Boxes/Daily Reward Box/Panel/Window/Claim");
    s.run(0.5f);
    EXPECT_EQ(s.quantity("Gold"), goldBefore + 100);
    EXPECT_TRUE(s.shown("Menu Boxes/Daily Reward Box/Panel/Window/No Thanks"));
    s.tap("Menu Boxes/Daily Reward Box/Panel/Window/No Thanks");
    s.run(0.5f);
    EXPECT_FALSE(s.shown("Menu Boxes/Daily Reward Box/Panel"));

    // The wheel: the free spin.
    s.tap(kHome + "Left Buttons/Lucky Wheel");
    s.run(0.5f);
    ASSERT_TRUE(s.shown("Menu Boxes/Lucky Wheel Box/Panel"));
    s.tap("Menu Boxes/Lucky Wheel Box/Panel/Window/Free Spin");
    // 720 frames, enough for the wheel to stop and the spin to be counted before the next tap.
    s.run(12.f);
    EXPECT_EQ(s.asset<IntVariable>("Wheel spins used")->Value(), 1);
    EXPECT_TRUE(s.shown("Menu Boxes/Lucky Wheel Box/Panel/Window/Countdown Panel"));
    s.tap("Menu Boxes/Lucky Wheel Box/Panel/Window/Close");
    s.run(0.5f);
    EXPECT_FALSE(s.shown("Menu Boxes/Lucky Wheel Box/Panel"));

    // Settings: music off.
    s.tap(kHome + "Right Buttons/Settings");
    s.run(0.5f);
    ASSERT_TRUE(s.shown("Menu Boxes/Settings Box/Panel"));
    s.tap("Menu Boxes/Settings Box/Panel/Window/Music");
    // No run() is needed here: the two frames inside tap() are enough for the switch to show.
    EXPECT_TRUE(s.shown("Menu Boxes/Settings Box/Panel/Window/Music/Off"));

    // Rating, from the settings: four stars.
    s.tap("Menu Boxes/Settings Box/Panel/Window/Rate Us");
    s.run(0.5f);
    EXPECT_FALSE(s.shown("Menu Boxes/Settings Box/Panel"));
    ASSERT_TRUE(s.shown("Menu Boxes/Rating Box/Rate/Panel"));
    s.tap("Menu Boxes/Rating Box/Rate/Panel/Window/Stars/Star 4");
    // Four stars fill up to the fourth, so the fifth must stay empty.
    EXPECT_FALSE(s.shown("Menu Boxes/Rating Box/Rate/Panel/Window/Stars/Star 5/Filled"));
    s.tap("Menu Boxes/Rating Box/Rate/Panel/Window/Confirm");
    s.run(0.5f);
    EXPECT_FALSE(s.shown("Menu Boxes/Rating Box/Rate/Panel"));

    // The shop: the crown for 2000 gold, worn at once.
    s.asset<InventoryVariable>("Inventory")
        ->ChangeQuantityItem(*s.asset<Runner::Core::BaseItem>("Gold"), 2000);
    s.tap(kHome + "Right Buttons/Shop");
    s.run(0.5f);
    ASSERT_TRUE(s.shown("Menu Boxes/Shop Box/Panel"));
    EXPECT_TRUE(s.shown("Menu Boxes/Shop Box/Preview Stage/Shop Hero Model"));
    s.tap("Menu Boxes/Shop Box/Panel/Tabs/Hats Tab");
    s.run(0.2f);
    ASSERT_TRUE(s.shown("Menu Boxes/Shop Box/Panel/Lists/Hats"));
    const std::string crown = "Menu Boxes/Shop Box/Panel/Lists/Hats/Content/Page 0/Cell 1/";
    // The cell is addressed by its place in the grid; checking its name first makes a reordered
    // shop fail here and not at the purchase.
    EXPECT_EQ(s.text(crown + "Fill/Name"), "Crown");
    s.tap(crown + "Fill/Pay 1");
    EXPECT_EQ(s.quantity("Crown"), 1);
    EXPECT_EQ(s.asset<StringVariable>("Chosen hat")->Value(), "hat_crown");
    EXPECT_TRUE(s.shown("Menu Boxes/Shop Box/Preview Stage/Shop Hero Model/Body/Head/Crown"));
    s.tap("Menu Boxes/Shop Box/Panel/Close");
    s.run(0.5f);
    EXPECT_FALSE(s.shown("Menu Boxes/Shop Box/Panel"));
  }
  // The next run finds it all again.
  Session s(dir);
  // The second session did no buying or spinning, so these values can only come from the save
  // folder.
  EXPECT_EQ(s.asset<StringVariable>("Chosen hat")->Value(), "hat_crown");
  EXPECT_EQ(s.quantity("Crown"), 1);
  EXPECT_EQ(s.asset<IntVariable>("Wheel spins used")->Value(), 1);
  // The fallback is 0 and the claimed first day leaves 1, so a save that was not written fails
  // here.
  EXPECT_EQ(Runner::Core::SaveGame::Load("LastDailyRewardClaimedIndex", 0), 1);
  EXPECT_TRUE(Runner::Core::SaveGame::HasKey("LastTimeWheelNormal"));
  s.tap(kHome + "Left Buttons/Daily Reward");
  s.run(0.5f);
  EXPECT_FALSE(s.shown("Menu Boxes/Daily Reward Box/Panel/Window/Claim"));  // tomorrow
}

}  // namespace
