/*
 * Checks the small widgets by acting on their components directly and reading back scale, sprite,
 * active state and play counts. Feedback actions are the shared link: buttons and style objects
 * hold references to them and start them, and the listeners added by the fixture's helper count
 * those starts. A configured event runs its calls against an owner object, and through them
 * switches objects, raises channels, or drives players and panels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "FrameworkSupport.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiContext.h"
#include "messaging/GameEvent.h"
#include "ui/framework/EzButton.h"
#include "ui/framework/FeedBackAction.h"
#include "ui/framework/ImageSpritePicker.h"
#include "ui/framework/VariantStyleObject.h"

using namespace OrbitEngine::UI;
using uiframework::scaleOf;

namespace {

struct WidgetTest : uiframework::FrameworkFixture {
  // A feedback action that counts its plays and stops.
  FeedBackAction& action(const std::string& name, int& plays, int* stops = nullptr) {
    // plays is captured by reference and stops as a pointer, so both counters have to outlive the
    // action's use. A null stops adds no stop listener.
    auto& a = object(name).addComponent<FeedBackAction>();
    a.onPlayEvent.AddListener([&plays] { ++plays; });
    if (stops) a.onStopEvent.AddListener([stops] { ++*stops; });
    return a;
  }
};

TEST_F(WidgetTest, EzButtonSwellsWhilePressedAndSpringsBack) {
  auto& g = object("Play");
  // The scale is set before the button is added because the button stores the scale it finds then
  // in cacheScale. That stored 2 is the base for the swell to 2 * 1.1 = 2.2 and for the return.
  g.transform().setLocalScale(glm::vec3(2.f));
  g.addComponent<engine::ui::Image>();
  auto& b = g.addComponent<EzButton>();
  EXPECT_FLOAT_EQ(b.cacheScale.x, 2.f);
  engine::ui::PointerEventData e;

  b.onPointerDown(e);
  EXPECT_FLOAT_EQ(scaleOf(g), 2.2f);
  b.onPointerUp(e);
  seconds(0.2f);
  EXPECT_GT(std::abs(scaleOf(g) - 2.f), 1e-4f);  // still springing
  // The swell is taken from the cached scale, not the current one: starting from a springing
  // value, the result is still 2.2.
  b.onPointerDown(e);                            // a press mid-spring swells again and stays
  seconds(0.2f);
  EXPECT_FLOAT_EQ(scaleOf(g), 2.2f);
  b.onPointerUp(e);
  seconds(0.4f);
  EXPECT_FLOAT_EQ(scaleOf(g), 2.f);

  b.setInteractable(false);
  b.onPointerDown(e);
  EXPECT_FLOAT_EQ(scaleOf(g), 2.f);
}

TEST_F(WidgetTest, EzButtonPlaysItsFeedbackOnStateChanges) {
  int disabledPlays = 0, enabledPlays = 0;
  auto& onDisable = action("Locked", disabledPlays);
  auto& onEnable = action("Unlocked", enabledPlays);
  auto& g = object("Buy");
  auto& b = g.addComponent<EzButton>();  // wakes with no actions set: nothing to play
  b.onDisableAction = onDisable.ref<FeedBackAction>();
  b.onEnableAction = onEnable.ref<FeedBackAction>();
  b.setInteractable(false);
  EXPECT_EQ(disabledPlays, 1);
  b.setInteractable(true);
  EXPECT_EQ(enabledPlays, 1);
  // The disable action stays set, so the next off and on add one play to it and none to the enable
  // action.
  b.onEnableAction.reset();
  b.setInteractable(false);
  b.setInteractable(true);  // no action set: skipped
  EXPECT_EQ(disabledPlays, 2);
  EXPECT_EQ(enabledPlays, 1);
}

TEST_F(WidgetTest, FeedBackActionRunsItsConfiguredCalls) {
  int plays = 0, stops = 0;
  auto& a = action("Glow", plays, &stops);
  auto& light = object("Light", &a.gameObject());
  light.setActive(false);
  ConfiguredCall on;
  on.action = EventAction::SetActive;
  // The path is looked up from the object that carries the action, which is why Light was created
  // as its child.
  on.path = "Light";
  on.value = true;
  a.onPlayEvent.calls.push_back(on);
  ConfiguredCall off = on;
  off.value = false;
  a.onStopEvent.calls.push_back(off);
  auto channel = std::make_shared<GameEvent>();
  int raised = 0;
  channel->AddListener(&raised, [&raised] { ++raised; });
  ConfiguredCall raise;
  raise.action = EventAction::Raise;
  raise.channel = channel;
  a.onStopEvent.calls.push_back(raise);

  a.Play();
  EXPECT_TRUE(light.activeSelf());
  EXPECT_EQ(plays, 1);
  a.Stop();
  EXPECT_FALSE(light.activeSelf());
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(raised, 1);
}

TEST_F(WidgetTest, ConfiguredCallsDriveTweenPlayersAndPanels) {
  auto& owner = object("Owner");
  auto& shine = object("Shine", &owner);
  auto& player = shine.addComponent<engine::tween::TweenPlayer>();
  auto& panelUi = panel("Panel", &owner);
  ConfiguredEvent ev;
  // The fields are action, target reference, path, value and channel. With an empty reference, the
  // path is looked up under the object given to Invoke.
  ev.calls.push_back({EventAction::PlayForward, {}, "Shine", true, nullptr});
  ev.calls.push_back({EventAction::Show, {}, "Panel", true, nullptr});
  ev.calls.push_back({EventAction::SetActive, {}, "Missing", true, nullptr});  // skipped
  ev.Invoke(&owner);
  EXPECT_TRUE(player.isPlayingForward());
  EXPECT_TRUE(panelUi.gameObject().activeSelf());
  ConfiguredEvent back;
  back.calls.push_back(
      {EventAction::PlayBackward, shine.ref(), "", true, nullptr});  // by reference
  back.calls.push_back({EventAction::Close, {}, "Panel", true, nullptr});
  back.Invoke(&owner);
  // A stopped player is not playing forward either, so both conditions are needed to prove a
  // backward run.
  EXPECT_TRUE(player.isPlaying() && !player.isPlayingForward());
  EXPECT_FALSE(panelUi.gameObject().activeSelf());
  // Copies take the calls, not the listeners.
  int heard = 0;
  back.AddListener([&] { ++heard; });
  ConfiguredEvent copy = back;
  EXPECT_EQ(copy.calls.size(), 2u);
  EXPECT_EQ(copy.ListenerCount(), 0u);
}

TEST_F(WidgetTest, ImageSpritePickerPicksByIndex) {
  auto& g = object("Key");
  auto& rt = g.addComponent<engine::ui::RectTransform>();
  auto& image = g.addComponent<engine::ui::Image>();
  image.sprite = "start";
  auto& picker = g.addComponent<ImageSpritePicker>();
  picker.frames = {"key_off", "key_on", "key_gold"};
  engine::ui::UiContext::of(engine).setSpriteSizeLookup(
      [](const std::string& s) -> std::optional<glm::vec2> {
        if (s == "key_gold") return glm::vec2(64.f, 32.f);
        return std::nullopt;
      });
  struct Case {
    int index;
    const char* sprite;
  };
  // An index outside frames leaves the sprite as it is: 3 and -1 expect key_off because index 0
  // put it there just before. The order of the cases therefore matters.
  const Case cases[] = {
      {1, "key_on"}, {0, "key_off"}, {3, "key_off"}, {-1, "key_off"}, {2, "key_gold"}};
  for (const auto& c : cases) {
    picker.setFrameIndex(c.index);
    EXPECT_EQ(image.sprite, c.sprite) << c.index;
  }
  picker.setFrameIndex(true);
  EXPECT_EQ(image.sprite, "key_on");
  picker.setFrameIndex(false);
  EXPECT_EQ(image.sprite, "key_off");

  picker.isPixelPerfect = true;
  picker.setFrameIndex(2);
  EXPECT_FLOAT_EQ(rt.size().x, 64.f);
  EXPECT_FLOAT_EQ(rt.size().y, 32.f);
  image.sprite = "key_gold";
  // Index 7 keeps key_gold, whose size the lookup knows, so the rectangle goes from 10 back to 64
  // wide.
  rt.setSize({10.f, 10.f});
  picker.setFrameIndex(7);  // out of range: sized all the same
  EXPECT_FLOAT_EQ(rt.size().x, 64.f);
}

TEST_F(WidgetTest, VariantStyleObjectPlaysTheFirstMatchingStyle) {
  int win = 0, winAgain = 0, lose = 0;
  auto& style = object("Result").addComponent<VariantStyleObject>();
  style.datas.push_back({"win", action("Win", win).ref<FeedBackAction>()});
  style.datas.push_back({"lose", action("Lose", lose).ref<FeedBackAction>()});
  style.datas.push_back({"win", action("Win2", winAgain).ref<FeedBackAction>()});
  style.datas.push_back({"draw", {}});
  // The search ends at the first entry whose name matches, so the second win entry is not reached.
  style.ExecuteStyle("win");
  style.ExecuteStyle("Win");   // ordinal: no match
  style.ExecuteStyle("draw");  // no action: nothing
  style.ExecuteStyle("tie");
  EXPECT_EQ(win, 1);
  EXPECT_EQ(winAgain, 0);
  EXPECT_EQ(lose, 0);
}

}  // namespace
