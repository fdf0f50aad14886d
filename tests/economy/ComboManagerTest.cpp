/*
 * Drives the ComboManager through its event channel and looks at which pooled message is showing.
 * Combos builds the templates in code, hands them to the manager and steps the engine once, after
 * which a test raises combos and lets time pass with step or run. The tests cover the pools' size,
 * the picture and entrance for each combo, and how long a message stays when others follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "EconomyWorld.h"
#include "economy/ComboManager.h"
#include "engine/core/Content.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/Image.h"
#include "ui/framework/ImageSpritePicker.h"

namespace {
// The combo manager over templates made by code: the word template with its picker and five
// entrance children, and the two kill templates with a tween player of their own.
struct Combos {
  EconomyWorld w;
  std::shared_ptr<ComboEnumGameEvent> channel = std::make_shared<ComboEnumGameEvent>();
  // Points into the world above, which owns the object, so it is valid as long as w.
  ComboManager* manager = nullptr;

  std::shared_ptr<engine::Template> word() {
    auto& root = w.object("Word");
    // An unusual height, so a test can tell that a copy keeps the template's place.
    root.transform().setLocalPosition({0, 300, 0});
    root.addComponent<engine::ui::Image>();
    root.addComponent<OrbitEngine::UI::ImageSpritePicker>().frames = {"cool", "great", "excellent",
                                                                      "perfect"};
    // Children 0 to 2 are the entrances for excellent and perfect, 3 and 4 those for cool and
    // great.
    for (int i = 0; i < 5; ++i)
      w.object(("Entrance " + std::to_string(i)).c_str(), &root)
          .addComponent<engine::tween::TweenPlayer>()
          .duration = 0.3f;
    auto t = engine::makeTemplate(root);
    // The source object goes at once, after the template is taken from it, so that it doesn't stay
    // in the scene beside the pooled copies.
    w.engine.destroyImmediate(root);
    return t;
  }
  std::shared_ptr<engine::Template> kill(const char* name) {
    auto& root = w.object(name);
    root.addComponent<engine::tween::TweenPlayer>().duration = 0.3f;
    auto t = engine::makeTemplate(root);
    w.engine.destroyImmediate(root);
    return t;
  }

  Combos() {
    auto normal = word(), dbl = kill("Double"), tpl = kill("Triple");
    // The fields are set while the object is still inactive, so the manager has its templates
    // before it is switched on.
    manager = &w.made<ComboManager>("Combo", [&](ComboManager& m) {
      m.comboEvent = channel;
      m.normalCombo = normal;
      m.doubleKill = dbl;
      m.tripleKill = tpl;
    });
    w.step();
  }
  engine::GameObject* shown() const { return manager->cacheLastObject.get(); }
  // Counts active messages over all three pools; empty references are skipped.
  int visible() const {
    int n = 0;
    for (auto* list :
         {&manager->normalComboList, &manager->doubleKillList, &manager->tripleKillList})
      for (auto& r : *list) n += r && r->activeSelf();
    return n;
  }
  size_t pooled() const {
    return manager->normalComboList.size() + manager->doubleKillList.size() +
           manager->tripleKillList.size();
  }
};
}  // namespace

TEST(ComboManagerTest, PoolsAreFilledWhenTheManagerComesAndNothingShowsThen) {
  Combos c;
  EXPECT_GE(c.manager->normalComboList.size(), 1u);
  EXPECT_GE(c.manager->doubleKillList.size(), 1u);
  EXPECT_GE(c.manager->tripleKillList.size(), 1u);
  EXPECT_EQ(c.visible(), 0);
  EXPECT_EQ(c.shown(), nullptr);
  const size_t before = c.pooled();
  // Raises come 0.3 s apart, less than a message's second, so the pools must cope with a message
  // still showing. The cast runs through the values 0 to 5.
  for (int i = 0; i < 20; ++i) {
    c.channel->Raise(ComboEnum(i % 6));
    c.w.step(0.3f);
  }
  EXPECT_EQ(c.pooled(), before) << "no object is made during play";
}

TEST(ComboManagerTest, EachComboShowsItsWordAndPlaysAnEntranceOfItsKind) {
  struct Row {
    ComboEnum combo;
    const char* sprite;  // nullptr: a kill template
    // The allowed children run from firstEntrance up to, but not including, firstEntrance +
    // entrances: 3 and 2 allow children 3 and 4.
    int firstEntrance, entrances;
  };
  for (Row r :
       {Row{ComboEnum::COOL, "cool", 3, 2}, Row{ComboEnum::GREAT, "great", 3, 2},
        Row{ComboEnum::EXCELLENT, "excellent", 0, 3}, Row{ComboEnum::PERFECT, "perfect", 0, 3},
        Row{ComboEnum::DOUBLE_KILL, nullptr, 0, 0}, Row{ComboEnum::TRIPLE_KILL, nullptr, 0, 0}}) {
    SCOPED_TRACE(int(r.combo));
    // A fresh world for each row, so no earlier message counts in visible().
    Combos c;
    c.channel->Raise(r.combo);
    auto* message = c.shown();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(c.visible(), 1);
    if (!r.sprite) {
      // A kill message carries its tween on the root and has no picture or entrance children, so
      // the remaining checks don't apply.
      EXPECT_TRUE(message->getComponent<engine::tween::TweenPlayer>()->isPlaying());
      continue;
    }
    auto* image = message->getComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, r.sprite);
    EXPECT_FLOAT_EQ(message->transform().localPosition().y, 300.f) << "at the template's place";
    int playing = 0;
    // Any entrance within the range will do, but exactly one may play.
    for (int i = 0; i < 5; ++i) {
      const bool on = message->transform()
                          .child(size_t(i))
                          .gameObject()
                          .getComponent<engine::tween::TweenPlayer>()
                          ->isPlaying();
      playing += on;
      if (on) {
        EXPECT_GE(i, r.firstEntrance);
        EXPECT_LT(i, r.firstEntrance + r.entrances);
      }
    }
    EXPECT_EQ(playing, 1);
  }
}

TEST(ComboManagerTest, AMessageLastsASecondUnlessANewerOneReplacesIt) {
  Combos c;
  c.channel->Raise(ComboEnum::COOL);
  auto* first = c.shown();
  c.w.engine.run(0.5f);
  c.channel->Raise(ComboEnum::DOUBLE_KILL);
  auto* second = c.shown();
  ASSERT_NE(first, second);
  EXPECT_FALSE(first->activeSelf()) << "the previous message goes at once";
  EXPECT_TRUE(second->activeSelf());
  // This is 1.4 s after the first raise and 0.9 s after the second, so the first message's end
  // time must not hide the second.
  c.w.engine.run(0.9f);
  EXPECT_TRUE(second->activeSelf()) << "the new one has its own full second";
  // Now 1.1 s after the second raise, past its own second.
  c.w.engine.run(0.2f);
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(c.shown(), nullptr);
  EXPECT_EQ(c.visible(), 0);
}

TEST(ComboManagerTest, TheSameWordAgainReusesTheMessageAndRestartsItsSecond) {
  Combos c;
  c.channel->Raise(ComboEnum::GREAT);
  auto* first = c.shown();
  c.w.engine.run(0.8f);
  // Both words come from the same template, so the sprite has to be set anew on each showing.
  c.channel->Raise(ComboEnum::PERFECT);
  EXPECT_EQ(c.shown(), first) << "the hidden message is the pool's first free one";
  EXPECT_EQ(first->getComponent<engine::ui::Image>()->sprite, "perfect");
  // At 1.6 s from the first raise but 0.8 s from the second, the message stays only if its second
  // was restarted.
  c.w.engine.run(0.8f);
  EXPECT_TRUE(first->activeSelf());
  c.w.engine.run(0.3f);
  EXPECT_FALSE(first->activeSelf());
}
