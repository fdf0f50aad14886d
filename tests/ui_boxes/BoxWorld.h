#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/DatabaseItem.h"
#include "core/GameConfig.h"
#include "core/SaveGame.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/tween/scene/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow_gamemaster/RecordingAnalytics.h"
#include "game_types/GameTypes.h"
#include "messaging/Channels.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Variable.h"
#include "ui/boxes/BoxAds.h"
#include "ui/boxes/BoxChest.h"
#include "ui/boxes/BoxChestSetting.h"
#include "ui/boxes/BoxEndGame.h"
#include "ui/boxes/BoxPreEndGame.h"
#include "ui/boxes/BoxReward.h"
#include "ui_boxes/ScriptedAds.h"

// Frames of an exact binary length: n frames are exactly n * kDt seconds of the clock.
inline constexpr float kDt = 1.f / 64.f;

// The screens after a level as the game has them: the content's box templates in a scene with
// an event system reading the engine's input, the content's channels, variables and
// configuration, a save store in memory and an ad layer the test scripts. Clicks are touches
// at the control's place on the 1080 x 1920 canvas (the window size of a run without one).
struct BoxWorld {
  std::shared_ptr<engine::SaveDatabase> db = engine::SaveDatabase::openInMemory();
  engine::Engine engine;
  engine::input::Input* input = &engine.service<engine::input::Input>();
  RecordingAnalytics::Scope analytics;
  std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
  Runner::Core::UI::BoxEndGame* box = nullptr;
  Runner::Core::UI::BoxPreEndGame* pre = nullptr;
  Runner::Core::UI::BoxReward* reward = nullptr;
  Runner::Core::UI::BoxChest* chest = nullptr;
  int nextFinger = 1;

  struct Options {
    bool pre = true;
    bool chest = true;
    // Runs after the content is read and before the boxes are made (settings of the assets).
    std::function<void(BoxWorld&)> before;
  };

  BoxWorld() : BoxWorld(Options{}) {}
  explicit BoxWorld(Options o) {
    Runner::Core::SaveGame::Open(db);
    registerGameTypes(engine.types());
    for (auto& e : engine.assets().mount(GAME_CONTENT_DIR, engine.types()))
      std::fprintf(stderr, "content: %s\n", e.c_str());
    engine.assets().find("Game Config");
    engine.assets().find("Database Item");
    engine.assets().find("Box Chest Setting");
    engine::tween::TweenSystem::install(engine);
    auto* in = input;
    engine.addHook(engine::FramePhase::BeginFrame, [in] { in->beginFrame(); });
    ads->dialog = asset<DialogEventGameEvent>("Dialog");
    Runner::Core::UI::BoxAds::of(engine).install(ads);
    if (o.before) o.before(*this);
    engine.scenes()
        .activeScene()
        ->createObject("Event System")
        .addComponent<engine::ui::EventSystem>();
    if (o.pre) pre = make<Runner::Core::UI::BoxPreEndGame>("Box Pre End Game");
    box = make<Runner::Core::UI::BoxEndGame>("Box End Game");
    if (o.chest) chest = make<Runner::Core::UI::BoxChest>("Box Chest");
    reward = make<Runner::Core::UI::BoxReward>("Box Reward");
    frames(1);
  }
  ~BoxWorld() { Runner::Core::SaveGame::Close(); }

  template <class T>
  T* make(const std::string& templateName) {
    auto t = engine.assets().findTemplate(templateName);
    EXPECT_TRUE(t) << "no template " << templateName;
    if (!t) return nullptr;
    auto* c = engine::instantiate(*t).getComponent<T>();
    EXPECT_TRUE(c) << templateName;
    return c;
  }
  template <class T>
  std::shared_ptr<T> asset(const std::string& name) {
    auto a = engine.assets().get<T>(name);
    EXPECT_TRUE(a) << "no asset " << name;
    return a;
  }
  Runner::Core::GameConfig& config() { return *Runner::Core::GameConfig::Instance(); }
  std::shared_ptr<Runner::Core::BaseItem> item(const std::string& assetName) {
    return asset<Runner::Core::BaseItem>(assetName);
  }
  InventoryVariable& inventory() { return *asset<InventoryVariable>("Inventory"); }
  int owned(const std::string& assetName) { return inventory().GetQuantityItem(*item(assetName)); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kDt);
  }
  void seconds(float s) { frames(int(s / kDt + 0.5f)); }
  float now() { return engine.time().time(); }

  // An object of a box, by its path under the box's root.
  engine::GameObject& at(engine::Component& root, const std::string& path) {
    auto* t = root.transform().find(path);
    EXPECT_TRUE(t) << "no object at " << path;
    return t ? t->gameObject() : root.gameObject();
  }
  static bool shown(engine::GameObject& g) { return g.activeInHierarchy(); }
  static std::string text(engine::GameObject& g) {
    auto* t = g.getComponentInChildren<engine::ui::Text>(true);
    return t ? t->text : "";
  }
  static bool interactable(engine::GameObject& g) {
    auto* b = g.getComponent<engine::ui::Button>();
    return b && b->isInteractable();
  }
  // A tap on the control, as a finger would do it: down this frame, up the next.
  void click(engine::GameObject& g) {
    auto* rect = g.getComponent<engine::ui::RectTransform>();
    ASSERT_TRUE(rect) << g.name() << " is not on the UI";
    const glm::vec2 p = rect->designRect().centre();
    const int f = nextFinger++;
    input->push(engine::input::InputEvent::touchDown(f, p));
    frames(1);
    input->push(engine::input::InputEvent::touchUp(f, p));
    frames(1);
  }

  EndGameEvent endOfLevel(int state, int gold, int keys = 0) {
    EndGameEvent e;
    e.state = state;
    e.claimReward.push_back({item("Gold"), gold});
    e.claimReward.push_back({item("Key"), keys});
    return e;
  }
  void raiseEnd(const EndGameEvent& e) { asset<EndGameEventGameEvent>("End-game UI")->Raise(e); }
};

// Counts the raises of a channel without payload (or ignoring it).
template <class Channel>
struct RaiseCounter {
  std::shared_ptr<Channel> channel;
  int count = 0;
  explicit RaiseCounter(std::shared_ptr<Channel> c) : channel(std::move(c)) {
    if constexpr (std::is_same_v<Channel, GameEvent>)
      channel->AddListener(this, [this] { ++count; });
    else
      channel->AddListener(this, [this](const auto&) { ++count; });
  }
  ~RaiseCounter() { channel->RemoveListener(this); }
};
