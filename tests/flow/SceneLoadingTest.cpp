/*
 * Checks how the loading cover and the scene manager hand a level change to each other: a request
 * closes the cover, a closed cover lets the level load and come in, and the new level's
 * scene-loaded event opens the cover again. LoadingWorld puts both on one object that outlives the
 * scenes and registers levels that note when they are built. Tests step frames by hand and read
 * the cover's scale, the current load and the loading flag in between. The caption and the shape
 * of the cover's hole are tested alone in a bare engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/scene/TweenSystem.h"
#include "engine/ui/Image.h"
#include "flow/LoadingCoverMaterial.h"
#include "flow/LoadingScreen.h"
#include "flow/SceneManager.h"
#include "flow/TextLoading.h"

using Runner::Core::UI::SceneManager;

namespace {
constexpr float kFrame = 1.f / 60.f;

// Raises the scene-loaded channel at its start step, as a level's state machine does.
struct LevelStart : engine::Component {
  std::shared_ptr<GameEvent> sceneLoaded;
  // The channel may be unset, and the level then starts silently.
  void start() override {
    if (sceneLoaded) sceneLoaded->Raise();
  }
};

// The persistent loading cover and scene manager over levels made by code ("Level 1" to
// "Level 3").
struct LoadingWorld {
  engine::Engine engine;
  std::shared_ptr<GameEvent> loadRequest = std::make_shared<GameEvent>(),
                             sceneLoaded = std::make_shared<GameEvent>();
  std::shared_ptr<IntVariable> realLevel = std::make_shared<IntVariable>();
  std::shared_ptr<BoolVariable> loadingFlag = std::make_shared<BoolVariable>();
  SceneManager* sm = nullptr;
  LoadingScreen* screen = nullptr;
  LoadingCoverMaterial* cover = nullptr;
  engine::ui::Image* image = nullptr;
  // Names in the order the levels were really built, which is later than when their load began.
  std::vector<std::string> built;

  LoadingWorld() {
    engine::tween::TweenSystem::install(engine);
    realLevel->SetValue(1);
    for (int n = 1; n <= 3; ++n) {
      const std::string name = "Level " + std::to_string(n);
      // The name is captured by value because the loop's string is gone when the scene is built.
      // The captured world must stay at its address for as long as the engine can load levels.
      engine.scenes().registerScene(name, [this, name](engine::Scene& s) {
        built.push_back(name);
        // The component is added before its channel is assigned; this works because the channel is
        // first read at the start step.
        s.createObject("Game Master").addComponent<LevelStart>().sceneLoaded = sceneLoaded;
      });
    }
    auto& managers = engine.scenes().activeScene()->createObject("Managers");
    // Kept off until every reference between the components is set, so none of them is enabled
    // half wired.
    managers.setActive(false);
    sm = &managers.addComponent<SceneManager>();
    sm->_currentRealLevel = realLevel;
    sm->optimizerLoadingScene = loadingFlag;
    image = &managers.addComponent<engine::ui::Image>();
    cover = &managers.addComponent<LoadingCoverMaterial>();
    screen = &managers.addComponent<LoadingScreen>();
    screen->sceneManager = sm->ref<SceneManager>();
    screen->loadingScreenImage = image->ref<engine::ui::Image>();
    screen->loadingScreenMaterial = cover->ref();
    screen->onLoadingScene = loadRequest;
    screen->onSceneLoaded = sceneLoaded;
    screen->fadingInTime = 0.5f;
    screen->fadingOutTime = 0.5f;
    // Scale 0 is closed and 2 is open. Opening begins at 0.1 and not at 0, which lets a test tell
    // an opening cover from a closed one.
    screen->fadingInScale = 0.f;
    screen->middleScale = 0.1f;
    screen->fadingOutScale = 2.f;
    // The managers are created in the starting scene and would go away with it at the first level
    // change if they were not made persistent.
    engine.dontDestroyOnLoad(managers);
    managers.setActive(true);
    engine.step(kFrame);  // the cover's start step closes it
  }
  // Falls back to -1, which no cover in these tests uses, so a scale that is not there fails the
  // comparison.
  float scale() const { return screen->CurrentScale().value_or(-1.f); }
  bool active(const std::string& level) {
    auto* s = engine.scenes().activeScene();
    return s && s->name() == level;
  }
  // Steps until the condition holds; the number of frames it took, or -1.
  int stepUntil(const std::function<bool()>& done, int limit = 300) {
    // The condition is tested before each step: 0 means it held already, and with a limit of 3 the
    // largest result is 2.
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      engine.step(kFrame);
    }
    return -1;
  }
};
}  // namespace

TEST(SceneLoadingTest, MusicOfEachRealLevel) {
  struct Row {
    int level;
    const char* music;
  };
  // The rows fit a cycle of ten levels: 11 sounds like 1 and 13 like 3, while 10 closes the cycle
  // with the track of 5. Zero and negative levels get the first track.
  for (Row r :
       {Row{1, "background_music_1"}, Row{2, "background_music_1"}, Row{3, "background_music_4"},
        Row{4, "background_music_4"}, Row{5, "background_music_6"}, Row{10, "background_music_6"},
        Row{11, "background_music_1"}, Row{13, "background_music_4"}, Row{0, "background_music_1"},
        Row{-7, "background_music_1"}}) {
    EXPECT_STREQ(SceneManager::MusicForLevel(r.level), r.music) << r.level;
  }
  // And what plays: the music unmuted, then the level's clip.
  LoadingWorld w;
  auto& obj = w.engine.scenes().activeScene()->createObject("Sound");
  obj.setActive(false);
  auto& sound = obj.addComponent<SoundManager>();
  for (const char* name : {"background_music_1", "background_music_4", "background_music_6"})
    sound.sounds.push_back({name, name, 1.f, true});
  obj.setActive(true);
  // Three levels with three different tracks, so a clip left playing from the round before would
  // be noticed.
  for (int level : {13, 10, 11}) {
    sound.MuteBackgourndMusic();
    w.realLevel->SetValue(level);
    w.sm->PlayLevelMusic();
    EXPECT_EQ(sound.CurrentMusic(), SceneManager::MusicForLevel(level)) << level;
  }
}

TEST(SceneLoadingTest, TheRunsFirstLevelLoadsBehindTheClosedCoverWithoutAClosingAnimation) {
  LoadingWorld w;
  EXPECT_FLOAT_EQ(w.scale(), 0.f) << "closed from the start";
  // The first request finds the cover closed already, so there is nothing to animate and no frame
  // to wait for.
  w.loadRequest->Raise();
  // Black at once: the load starts in the same frame.
  EXPECT_TRUE(w.screen->ignoredFirstCall);
  EXPECT_TRUE(w.loadingFlag->Value());
  // Asserted because the next line reads through it.
  ASSERT_TRUE(w.sm->CurrentLoad());
  EXPECT_EQ(w.sm->CurrentLoad()->sceneName(), "Level 1");
  EXPECT_FLOAT_EQ(w.scale(), 0.f);
  const int frames = w.stepUntil([&] { return w.active("Level 1"); });
  EXPECT_GE(frames, 0);
  EXPECT_LE(frames, 3) << "read, then built once the cover is black";
  EXPECT_FALSE(w.loadingFlag->Value()) << "cleared when the level is let in";
  // The level starts (scene loaded): the cover opens from nearly closed to open, then lets go.
  w.engine.step(kFrame);
  // At least the 0.1 that opening starts from, so the step has moved it off the closed 0.
  EXPECT_GE(w.scale(), 0.1f);
  EXPECT_TRUE(w.image->enabled());
  // Longer than the 0.5 s of opening, so the animation has surely ended.
  w.engine.run(0.6f);
  EXPECT_FLOAT_EQ(w.scale(), 2.f);
  EXPECT_FALSE(w.image->enabled());
  // Once open, the image must stop taking touches as well as stop drawing, or the level under it
  // could not be played.
  EXPECT_FALSE(w.image->raycastTarget);
}

TEST(SceneLoadingTest, LaterLevelsWaitForTheCoverToCloseFirst) {
  LoadingWorld w;
  w.loadRequest->Raise();
  ASSERT_GE(w.stepUntil([&] { return w.active("Level 1"); }), 0);
  // Lets the first opening finish, so the second request meets a fully open cover and has to close
  // it.
  w.engine.run(0.7f);
  ASSERT_FALSE(w.image->enabled());

  w.realLevel->SetValue(2);
  w.loadRequest->Raise();
  EXPECT_TRUE(w.image->enabled());
  EXPECT_TRUE(w.image->raycastTarget) << "the closing cover blocks touches";
  EXPECT_FALSE(w.sm->CurrentLoad()) << "nothing loads while the cover closes";
  // Half of the 0.5 s closing: the scale is on its way from 2 to 0 and the load must still be held
  // off.
  w.engine.run(0.25f);
  EXPECT_GT(w.scale(), 0.1f);
  EXPECT_LT(w.scale(), 2.f);
  EXPECT_FALSE(w.sm->CurrentLoad());
  EXPECT_FALSE(w.loadingFlag->Value());
  // About 15 frames of closing are left, so 30 is ample without hiding a cover that never reports.
  ASSERT_GE(w.stepUntil([&] { return bool(w.sm->CurrentLoad()); }, 30), 0);
  // Read in the very frame the load appears, so the load cannot have begun over a cover that was
  // still partly open.
  EXPECT_FLOAT_EQ(w.scale(), 0.f) << "fully closed once the closing ends";
  EXPECT_TRUE(w.loadingFlag->Value());
  EXPECT_EQ(w.sm->CurrentLoad()->sceneName(), "Level 2");
  EXPECT_GE(w.stepUntil([&] { return w.active("Level 2"); }, 5), 0);
}

TEST(SceneLoadingTest, ALoadedLevelWaitsUntilTheCoverReportsBlack) {
  LoadingWorld w;
  w.realLevel->SetValue(3);
  w.sm->StartLoading();  // asked for without the cover's word
  // Ten frames, when a level behind a black cover needs at most about three, so the wait is a hold
  // and not slow loading.
  for (int i = 0; i < 10; ++i) w.engine.step(kFrame);
  ASSERT_TRUE(w.sm->CurrentLoad());
  EXPECT_FLOAT_EQ(w.sm->CurrentLoad()->progress(), 0.9f) << "read, held back";
  // Reading a level does not build it; its objects appear only when it is let in.
  EXPECT_TRUE(w.built.empty());
  // Called by hand in the cover's place. This is the one signal the load was waiting for.
  w.sm->OnLoadingScreenTurnedBlack();
  EXPECT_GE(w.stepUntil([&] { return w.active("Level 3"); }, 3), 0);
  EXPECT_EQ(w.built, (std::vector<std::string>{"Level 3"}));
}

TEST(SceneLoadingTest, ALevelThatCannotBeLoadedLoadsTheFirstInstead) {
  LoadingWorld w;
  // Only levels 1 to 3 are registered, so 42 cannot be loaded.
  w.realLevel->SetValue(42);
  w.loadRequest->Raise();
  EXPECT_GE(w.stepUntil([&] { return w.active("Level 1"); }, 10), 0);
  EXPECT_EQ(w.built, (std::vector<std::string>{"Level 1"}));
}

TEST(SceneLoadingTest, TheLoadingCaptionTypesItsDotsAndStartsOver) {
  engine::Engine e;
  auto& obj = e.scenes().activeScene()->createObject("Caption");
  auto& text = obj.addComponent<engine::ui::Text>();
  auto& caption = obj.addComponent<TextLoading>();
  caption.fixed_content = "Loading";
  caption.typing_content = "...";
  struct Row {
    float at;  // seconds since the start step
    const char* shown;
  };
  // Each time lies between two changes of the text. The first dot comes between 0.45 and 0.55 s,
  // all three are there by 0.80, and at 0.95 the caption is bare again until after 1.35.
  const Row rows[] = {{0.0f, "Loading"},    {0.45f, "Loading"},    {0.55f, "Loading."},
                      {0.67f, "Loading.."}, {0.80f, "Loading..."}, {0.95f, "Loading"},
                      {1.35f, "Loading"},   {1.40f, "Loading."}};
  const float step = 0.01f;
  e.step(step);  // the start step
  float t = 0.f;
  for (const Row& r : rows) {
    // The half step absorbs the rounding error of adding 0.01 over and over: a t of 0.4499 already
    // counts as 0.45, where a plain comparison would step once more.
    while (t + step * 0.5f < r.at) {
      e.step(step);
      t += step;
    }
    EXPECT_EQ(text.text, r.shown) << "at " << r.at << " s";
  }
}

TEST(SceneLoadingTest, TheCoverLeavesASquareHoleThatGrowsPastTheEdges) {
  engine::Engine e;
  auto& obj = e.scenes().activeScene()->createObject("Cover");
  auto& cover = obj.addComponent<LoadingCoverMaterial>();
  // The second component is the height over the width, which keeps the hole square on a cover that
  // is not.
  cover.setMaterialVector("_Tiling", {1.f, 16.f / 9.f, 0.f, 0.f});
  struct Row {
    float scale, minX, maxX, minY, maxY;
  };
  // A portrait cover: the hole's side is a fraction of its height; across, that is 16/9 more.
  const float across = 16.f / 9.f;
  // At 0.25 the half side is 0.125 of the height and 0.125 x 16/9 = 0.222 of the width, so x runs
  // from 0.278 to 0.722. At 0.75 the half width would be 0.667, so x is held to 0..1 while y still
  // has edges. At 0 the hole shrinks to the centre point.
  for (Row r : {Row{0.f, 0.5f, 0.5f, 0.5f, 0.5f},
                Row{0.25f, 0.5f - 0.125f * across, 0.5f + 0.125f * across, 0.375f, 0.625f},
                Row{0.5f, 0.5f - 0.25f * across, 0.5f + 0.25f * across, 0.25f, 0.75f},
                Row{0.75f, 0.f, 1.f, 0.125f, 0.875f}, Row{1.f, 0.f, 1.f, 0.f, 1.f},
                Row{2.f, 0.f, 1.f, 0.f, 1.f}}) {
    cover.setMaterialFloat("_Scale", r.scale);
    const auto h = cover.hole();
    EXPECT_FLOAT_EQ(h.minX, r.minX) << r.scale;
    EXPECT_FLOAT_EQ(h.maxX, r.maxX) << r.scale;
    EXPECT_FLOAT_EQ(h.minY, r.minY) << r.scale;
    EXPECT_FLOAT_EQ(h.maxY, r.maxY) << r.scale;
    // Only the hole is limited to the cover; the scale itself reads back as it was set, even 2.
    EXPECT_EQ(cover.materialFloat("_Scale"), r.scale);
  }
}
