#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTypes.h"
#include "audio/SoundManager.h"
#include "camera/CameraTypes.h"
#include "camera/CamerasController.h"
#include "core/DatabaseItem.h"
#include "core/GameConfig.h"
#include "core/SaveGame.h"
#include "endgame/EndgameTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackTypes.h"
#include "engine/input/Input.h"
#include "engine/physics_scene/BoxCollider.h"
#include "engine/physics_scene/PhysicsSceneTypes.h"
#include "engine/physics_scene/PhysicsSystem.h"
#include "engine/storage/SaveDatabase.h"
#include "flow/EndgameTypes.h"
#include "flow/FlowTypes.h"
#include "flow/GameMaster.h"
#include "flow_gamemaster/RecordingAnalytics.h"
#include "game_types/GameBootstrap.h"
#include "game_types/GameTypes.h"
#include "messaging/MessagingTypes.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerAttackDisplayer.h"
#include "player/PlayerController.h"
#include "player/PlayerMover.h"
#include "player/PlayerStriker.h"
#include "player/PlayerTypes.h"
#include "track/TrackTypes.h"

// A boss template of the given type with nothing but its controller (tests of the hero's side).
inline std::shared_ptr<engine::Template> codeBossTemplate(BOSS_TYPE type) {
  const std::string kind = type == BOSS_TYPE::TREASURE_BOSS ? "TREASURE_BOSS" : "USUAL_BOSS";
  return engine::parseTemplate("Test Boss", "(test boss)",
                               R"({"object": {"name": "Boss", "components": [{"type": )"
                               R"("BossController", "bossType": ")" +
                                   kind + R"("}]}})");
}

// Records every value raised on a channel.
template <class T>
struct Recorder {
  std::vector<T> values;
  std::vector<float> times;
  std::shared_ptr<TypedGameEvent<T>> channel;
  explicit Recorder(std::shared_ptr<TypedGameEvent<T>> c) : channel(std::move(c)) {
    if (channel)
      channel->AddListener(this, [this](const T& v) {
        values.push_back(v);
        times.push_back(engine::Engine::get().time().time());
      });
  }
  ~Recorder() {
    if (channel) channel->RemoveListener(this);
  }
};

// A level in code around the content's hero template: the engine brought up as the game does
// it (bootstrapGame, with the save in memory), the content's channels, variables and
// configuration, the state machine, the sound manager, the camera director, a ground strip and
// the hero. Input is fed through `input`.
struct HeroWorld {
  std::shared_ptr<engine::SaveDatabase> db;
  engine::Engine engine;
  engine::Engine::Scope scope{engine};  // a world made beside another one runs its own engine
  engine::input::Input* input = &engine.service<engine::input::Input>();
  RecordingAnalytics::Scope analytics;
  GameMaster* gm = nullptr;
  PlayerController* pc = nullptr;
  SoundManager* sound = nullptr;
  CamerasController* cams = nullptr;
  engine::GameObject* hero = nullptr;

  struct Options {
    int realLevel = 2;
    int displayedLevel = 2;
    bool ground = true;
    bool hero = true;
    bool codeLevel = true;  // false: only the engine and the content; load a scene with loadScene
  };

  HeroWorld() : HeroWorld(Options{}) {}
  explicit HeroWorld(
      Options o, std::shared_ptr<engine::SaveDatabase> save = engine::SaveDatabase::openInMemory())
      : db(std::move(save)) {
    GameBootstrap how;
    how.contentDir = GAME_CONTENT_DIR;
    how.save = db;
    // Other content files have their own owners; a broken one shows up here but only fails
    // these tests when the hero needs it.
    for (auto& e : bootstrapGame(engine, how)) std::fprintf(stderr, "content: %s\n", e.c_str());
    // What the Home scene's GameManager references, so their Instance is set.
    engine.assets().find("Game Config");
    engine.assets().find("Database Item");

    asset<IntVariable>("Real level")->SetValue(o.realLevel);
    asset<IntVariable>("Displayed level")->SetValue(o.displayedLevel);
    if (!o.codeLevel) return;

    auto& scene = *engine.scenes().activeScene();
    auto soundTpl = engine.assets().findTemplate("Sound Manager");
    EXPECT_TRUE(soundTpl) << "no Sound Manager template";
    if (soundTpl) sound = engine::instantiate(*soundTpl).getComponent<SoundManager>();
    cams = &scene.createObject("Cameras").addComponent<CamerasController>();

    auto& gmObj = scene.createObject("Game Master");
    gmObj.setActive(false);
    gm = &gmObj.addComponent<GameMaster>();
    gm->maxLevel = 10;
    gm->randomMinLevel = 6;
    gm->randomMaxLevel = 24;
    gm->onSceneLoaded = asset<GameEvent>("Scene loaded");
    gm->tapToPlayEvent = asset<GameEvent>("Tap to play");
    gm->onPlayerReviving = asset<RevieEventGameEvent>("Player reviving");
    gm->onPlayerRevived = asset<GameEvent>("Player revived");
    gm->endgameUIEvent = asset<EndGameEventGameEvent>("End-game UI");
    gm->onEndgameTriggered = asset<GameEvent>("Endgame triggered");
    gm->isRetrying = asset<BoolVariable>("Is retrying");
    gm->isKeyCollected = asset<BoolVariable>("Is key collected");
    gm->goldRewardType = asset<Runner::Core::BaseItem>("Gold");
    gm->keyRewardType = asset<Runner::Core::BaseItem>("Key");
    gm->currentRealLevel = asset<IntVariable>("Real level");
    gm->currentFakeLevel = asset<IntVariable>("Displayed level");
    gm->currentFakeGold = asset<IntVariable>("Gold collected in the level");
    gm->currentFakeKey = asset<IntVariable>("Keys collected in the level");
    gm->inventoryVariable = asset<InventoryVariable>("Inventory");
    gmObj.setActive(true);

    if (o.ground) addGround("Ground", {0.f, -0.5f, 40.f}, {3.2f, 1.f, 100.f});
    if (o.hero) spawnHero({0.f, 0.02f, 0.f});
  }

  template <class T>
  std::shared_ptr<T> asset(const std::string& name) {
    auto a = engine.assets().get<T>(name);
    EXPECT_TRUE(a) << "no asset " << name;
    return a;
  }
  engine::GameObject& addGround(const std::string& name, glm::vec3 center, glm::vec3 size) {
    auto& g = engine.scenes().activeScene()->createObject(name);
    g.setLayer(engine::Layers::Ground);
    g.transform().setPosition(center);
    g.addComponent<engine::BoxCollider>().size = size;
    return g;
  }

  PlayerController& spawnHero(glm::vec3 at) {
    auto tpl = engine.assets().findTemplate("Hero");
    EXPECT_TRUE(tpl) << "no Hero template";
    hero = &engine::instantiate(*tpl, at, glm::quat(1.f, 0.f, 0.f, 0.f));
    pc = hero->getComponent<PlayerController>();
    return *pc;
  }
  // Loads a scene of content/scenes and finds its state machine and hero.
  engine::Scene* loadScene(const std::string& name) {
    auto* scene = engine.scenes().loadScene(name);
    EXPECT_NE(scene, nullptr) << name;
    gm = GameMaster::Instance();
    pc = PlayerController::Instance();
    sound = SoundManager::instance();
    cams = CamerasController::Instance();
    hero = pc ? &pc->gameObject() : nullptr;
    return scene;
  }
  PlayerMover& mover() { return *pc->PlayerMover(); }
  PlayerStriker& striker() { return *pc->PlayerStriker(); }
  PlayerAnimator& animator() { return *pc->PlayerAnimator(); }
  PlayerAttackDisplayer& label() { return *pc->playerAttackDisplayer; }

  void step(float dt = 0.02f) { engine.step(dt); }
  void run(float seconds, float dt = 0.02f) {
    const int frames = int(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
  float now() { return engine.time().time(); }

  void tapToPlay() {
    asset<GameEvent>("Tap to play")->Raise();
    step();
  }
  // Taps to play and waits until the hero runs.
  void startRunning() {
    tapToPlay();
    run(0.6f);
  }

  // A finger dragging along x: down, one move per frame by stepPixels, up.
  void drag(float startX, float stepPixels, int frames, int finger = 1) {
    glm::vec2 p{startX, 500.f};
    input->push(engine::input::InputEvent::touchDown(finger, p));
    step();
    for (int i = 0; i < frames; ++i) {
      p.x += stepPixels;
      input->push(engine::input::InputEvent::touchMove(finger, p));
      step();
    }
    input->push(engine::input::InputEvent::touchUp(finger, p));
    step();
  }
  void tap(int finger = 2) {
    input->push(engine::input::InputEvent::touchDown(finger, {400.f, 300.f}));
    step();
    input->push(engine::input::InputEvent::touchUp(finger, {400.f, 300.f}));
    step();
  }
};
