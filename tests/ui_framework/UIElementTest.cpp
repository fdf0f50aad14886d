/*
 * Drives a panel through show, close and back presses on simulated time and checks its scale and
 * active state at chosen moments. A rig holds the panel and counts its started closes; a test
 * gives it a show asset, a local tween player or nothing, calls show or close, then advances the
 * clock with seconds(). A scale of 0.5 at half time tells a running animation from a snap. The
 * last fixture loads its panel from JSON instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FrameworkSupport.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/tween/scene/TweenSceneTypes.h"
#include "messaging/MessagingTypes.h"
#include "ui/framework/UiFrameworkTypes.h"

using namespace OrbitEngine::UI;
using namespace OrbitEngine::Tween;
using uiframework::scaleOf;

namespace {

// Kept apart from the test fixture so that a loop can build a separate rig per panel kind inside
// one test. The listener captures this, so a rig has to stay at the address where it was
// constructed.
struct PanelRig : uiframework::FrameworkRig {
  UIElement* ui = nullptr;
  engine::GameObject* obj = nullptr;
  int closesStarted = 0;
  PanelRig() {
    ui = &panel("Panel");
    obj = &ui->gameObject();
    ui->onStartCloseEvent.AddListener([this] { ++closesStarted; });
  }
  // A local tween player scaling the panel 0 -> 1 over `duration`.
  engine::tween::TweenPlayer& localPlayer(float duration) {
    auto& p = obj->addComponent<engine::tween::TweenPlayer>();
    p.duration = duration;
    auto& s = p.add<engine::tween::ScaleAnimation>();
    s.from = glm::vec3(0.f);
    s.to = glm::vec3(1.f);
    ui->localTweenShow = p.ref<engine::tween::TweenPlayer>();
    return p;
  }
};
struct PanelTest : ::testing::Test, PanelRig {};

TEST_F(PanelTest, ShowPlaysTheShowAnimationAndCloseReversesItIntoAnInactivePanel) {
  ui->tweenShow = scaleAsset(1.5f);
  ui->show();
  EXPECT_TRUE(obj->activeSelf());  // at once
  seconds(0.75f);
  EXPECT_NEAR(scaleOf(*obj), 0.5f, 1e-4f);
  seconds(0.75f);
  EXPECT_FLOAT_EQ(scaleOf(*obj), 1.f);
  EXPECT_EQ(ui->cacheShowAnim->_normalizedTime, 1.f);

  // No close asset is set, so the close runs the panel's copy of the show animation backwards:
  // _normalizedTime goes from 1 to 0 over the same 1.5 s, passing a scale of 0.5 after 0.75 s.
  ui->close();
  EXPECT_EQ(closesStarted, 1);
  seconds(0.75f);
  EXPECT_NEAR(scaleOf(*obj), 0.5f, 1e-4f);
  EXPECT_TRUE(obj->activeSelf());  // active while its close runs
  seconds(0.75f);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(ui->cacheShowAnim->_normalizedTime, 0.f);
  // The asset's own record never plays.
  EXPECT_EQ(ui->tweenShow->_animation._normalizedTime, 0.f);
}

TEST_F(PanelTest, AShowReachedThroughACloseAnimationIsNotReplayed) {
  ui->tweenShow = scaleAsset(1.f);
  ui->tweenClose = scaleAsset(0.5f, 1.f, 0.f);
  // Switching off after a close animation is up to the close animation's own events.
  auto off = ConfiguredCall{};
  off.action = EventAction::SetActive;
  off.value = false;
  ui->tweenClose->_animation.onForwardArrived().calls.push_back(off);

  ui->show();
  seconds(1.f);
  ui->close();
  seconds(0.5f);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_FLOAT_EQ(scaleOf(*obj), 0.f);

  // The close ran on its own animation and never rewound the show copy, which still stands at its
  // end. Showing again therefore just activates the object: nothing runs, and the scale stays at
  // the 0 the close left.
  ui->show();
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_FALSE(runner().isRunning(*ui->cacheShowAnim));
  seconds(0.5f);
  EXPECT_FLOAT_EQ(scaleOf(*obj), 0.f);  // the show animation stayed at its end
}

// The three kinds of panel: with a show animation, with a local tween player, with neither.
struct Kind {
  const char* name;
  std::function<void(PanelRig&)> setUp;
};
// Both animated kinds last 0.5 s, so the tests below can use 0.25 s as the midpoint and 0.5 s as
// the end for the whole table.
const Kind kKinds[] = {
    {"show animation", [](PanelRig& t) { t.ui->tweenShow = t.scaleAsset(0.5f); }},
    {"local player", [](PanelRig& t) { t.localPlayer(0.5f); }},
    {"plain", [](PanelRig&) {}},
};

// The argument of close has three meanings: left out, it animates; true snaps the panel shut;
// false does nothing at all, not even raising onStartCloseEvent.
TEST_F(PanelTest, CloseWithoutImmediatelyLeavesThePanelAlone) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.name);
    PanelRig t;
    k.setUp(t);
    t.ui->show();
    t.seconds(0.5f);
    const float before = scaleOf(*t.obj);
    t.ui->close(false);
    t.seconds(0.5f);
    EXPECT_TRUE(t.obj->activeSelf());
    EXPECT_FLOAT_EQ(scaleOf(*t.obj), before);
    EXPECT_EQ(t.closesStarted, 0);
  }
}

TEST_F(PanelTest, AnImmediateCloseSnapsToClosedEvenMidShow) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.name);
    PanelRig t;
    k.setUp(t);
    t.ui->show();
    t.seconds(0.25f);
    t.ui->close(true);
    EXPECT_FALSE(t.obj->activeSelf());
    EXPECT_EQ(t.closesStarted, 0);  // no animated close started
    t.seconds(1.f);
    // Shown again later, it animates from the start again.
    t.ui->show();
    t.seconds(0.25f);
    if (t.ui->tweenShow || t.ui->localTweenShow) {
      EXPECT_NEAR(scaleOf(*t.obj), 0.5f, 1e-4f);
    }
    t.seconds(0.25f);
    EXPECT_FLOAT_EQ(scaleOf(*t.obj), 1.f);
  }
}

TEST_F(PanelTest, ALocalPlayerShowsForwardAndReportsTheCompleteShow) {
  auto& p = localPlayer(0.5f);
  int completed = 0;
  ui->onCompleteShow.AddListener([&] { ++completed; });
  ui->show();
  EXPECT_TRUE(p.isPlayingForward());
  seconds(0.5f);
  EXPECT_EQ(completed, 1);
  ui->close();
  seconds(0.25f);
  EXPECT_TRUE(obj->activeSelf());
  seconds(0.25f);
  EXPECT_FALSE(obj->activeSelf());

  // show(true) puts the player at its end at once.
  ui->show(true);
  // The scale is at 1 with no time passed, but completion is counted after a further frame. The
  // total of 2 also shows that the reversed run of the close did not count as a completed show.
  EXPECT_FLOAT_EQ(scaleOf(*obj), 1.f);
  frames(1);
  EXPECT_EQ(completed, 2);
}

TEST_F(PanelTest, APlainPanelOnlySwitchesOnAndOff) {
  ui->ShowBool(true);
  EXPECT_TRUE(obj->activeSelf());
  ui->ShowBool(false);
  EXPECT_FALSE(obj->activeSelf());
  // A plain panel has no animation to wait for, yet this close still raises onStartCloseEvent,
  // unlike close(true).
  EXPECT_EQ(closesStarted, 1);
}

TEST_F(PanelTest, PanelsSharingAnAssetPlayTheirOwnCopies) {
  auto asset = scaleAsset(1.f);
  ui->tweenShow = asset;
  auto& other = panel("Other");
  other.tweenShow = asset;
  ui->show();
  seconds(0.5f);
  other.show();
  seconds(0.25f);
  // After 0.75 s in total the first panel is at 0.75 of its 1 s run, and the second, started 0.5 s
  // later, is at 0.25. A shared playback state would give both the same scale.
  EXPECT_NEAR(scaleOf(*obj), 0.75f, 1e-4f);
  EXPECT_NEAR(scaleOf(other.gameObject()), 0.25f, 1e-4f);
  EXPECT_NE(ui->cacheShowAnim, other.cacheShowAnim);
}

TEST_F(PanelTest, BackBehaviour) {
  ui->tweenShow = scaleAsset(0.5f);
  ui->indexLayer = 3;
  ui->show();
  seconds(0.5f);
  ui->OnBack();
  seconds(0.5f);
  EXPECT_TRUE(obj->activeSelf());  // not registered for back presses
  EXPECT_FALSE(ui->BlockHere());
  EXPECT_EQ(ui->GetIndex(), 3);
  ui->RegisterOnBack = true;
  EXPECT_TRUE(ui->BlockHere());
  ui->OnBack();
  seconds(0.5f);
  EXPECT_FALSE(obj->activeSelf());
}

struct PanelContent : uiframework::FrameworkFixture {
  // The types have to be registered before the JSON that names them is used. The asset is named
  // PopIn because the template refers to it by that name, not by its _id.
  PanelContent() {
    registerMessagingTypes(engine.types());
    engine::tween::registerTweenSceneTypes(engine.types());
    registerUiFrameworkTypes(engine.types());
    auto pop = std::make_shared<TweenAsset>();
    pop->setName("PopIn");
    engine::readAssetFields(*pop, "pop.json", R"({"_animation": {"_id": "pop", "_duration": 0.5,
        "timeMode": "Unscaled", "_animations": [{"kind": "Scale", "from": [0, 0, 0], "to": [1, 1, 1]}]}})");
    engine.assets().add(pop);
  }
};

TEST_F(PanelContent, APanelFromContentMakesItsCopyWhenLoaded) {
  engine.assets().addTemplate(engine::parseTemplate("Box", "box.json", R"({"object": {"name": "Box",
      "components": [{"type": "UIElement", "tweenShow": {"asset": "PopIn"}, "RegisterOnBack": true, "indexLayer": 4,
        "onStartCloseEvent": {"calls": [{"action": "SetActive", "path": "Glow", "value": false}]}}],
      "children": [{"name": "Glow"}]}})"));
  auto& box = engine::instantiate(*engine.assets().findTemplate("Box"));
  auto* ui = box.getComponent<UIElement>();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->cacheShowAnim, nullptr);  // made after loading, before any show
  EXPECT_NE(ui->cacheShowAnim.get(), &ui->tweenShow->_animation);
  EXPECT_EQ(ui->cacheShowAnim->timeMode, TimeMode::Unscaled);
  EXPECT_EQ(ui->indexLayer, 4);

  engine.time().setTimeScale(0.f);  // real time: the panel still opens
  ui->show();
  seconds(0.5f);
  EXPECT_FLOAT_EQ(scaleOf(box), 1.f);
  ui->close();
  EXPECT_FALSE(box.transform().child(0).gameObject().activeSelf());  // its configured close call
  seconds(0.5f);
  EXPECT_FALSE(box.activeSelf());
}

}  // namespace
