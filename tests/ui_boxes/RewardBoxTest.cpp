#include <gtest/gtest.h>

#include "BoxWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "fx/ParticleHomissile.h"
#include "messaging/EventBus.h"
#include "ui/boxes/HomingTargets.h"
#include "ui/boxes/ItemWithQuantityUI.h"
#include "ui/boxes/SlotItem.h"

using Runner::Core::UI::BoxReward;
using Runner::Core::UI::SlotItem;

namespace {

struct RewardBox : BoxWorld {
  RewardBox() : BoxWorld(noOtherBoxes()) {}
  static Options noOtherBoxes() {
    Options o;
    o.pre = false;
    o.chest = false;
    return o;
  }
  engine::GameObject& card() { return at(*reward, "Skin Card"); }
  engine::GameObject& use() { return at(*reward, "Skin Card/Use"); }
  engine::GameObject& getIt() { return at(*reward, "Skin Card/Get It"); }
  engine::GameObject& skip() { return at(*reward, "Skin Card/Skip"); }

  // A counter of `item` at a place of the canvas (design pixels from the centre).
  SlotItem& counter(const std::string& item, glm::vec2 where) {
    auto& canvasObj = engine.scenes().activeScene()->createObject("Counter Canvas");
    canvasObj.addComponent<engine::ui::Canvas>();
    auto& g = engine.scenes().activeScene()->createObject("Counter", &canvasObj.transform());
    g.setActive(false);
    g.addComponent<engine::ui::RectTransform>().sizeDelta = {300, 100};
    g.transform().setLocalPosition({where, 0.f});
    auto& slot = g.addComponent<SlotItem>();
    auto& icon = engine.scenes().activeScene()->createObject("Icon", &g.transform());
    icon.addComponent<engine::ui::RectTransform>().sizeDelta = {80, 80};
    auto& image = icon.addComponent<engine::ui::Image>();
    auto& label = engine.scenes().activeScene()->createObject("Amount", &g.transform());
    label.addComponent<engine::ui::RectTransform>();
    auto& amount = label.addComponent<engine::ui::Text>();
    slot.independent = true;
    slot.itemToLoad = this->item(item);
    slot.Inventory = asset<InventoryVariable>("Inventory");
    slot.icon = image.ref<engine::ui::Image>();
    slot.quantityText = amount.ref<engine::ui::Text>();
    g.setActive(true);
    return slot;
  }
  void grant(const std::string& item, int quantity, glm::vec2 pos, bool watchADS,
             std::function<void()> done = {}) {
    RewardEvent e;
    e.item = this->item(item);
    e.quantity = quantity;
    e.pos = pos;
    e.watchADS = watchADS;
    e.onFinishMove = std::move(done);
    EventBus::Trigger(e);
  }
  std::vector<ParticleHomissile*> flights() {
    return engine.findObjectsOfType<ParticleHomissile>();
  }
};

}  // namespace

// Gold granted while the gold counter is on screen: a "+quantity" label pops where the reward
// was granted and goes 1.5 s later, five icons fly from there to the counter's icon, and the
// sender's credit runs when the first one lands, not before.
TEST(RewardBoxTest, ACommonRewardFliesToItsCounterAndCreditsOnArrival) {
  RewardBox w;
  auto& slot = w.counter("Gold", {300, 800});
  w.frames(1);
  int credits = 0;
  float landedAt = -1.f;
  const glm::vec2 from{540, 1500};
  w.grant("Gold", 250, from, false, [&] {
    ++credits;
    landedAt = w.now();
  });
  const float start = w.now();
  w.frames(1);
  auto flights = w.flights();
  ASSERT_EQ(flights.size(), 1u);
  auto* particles = flights[0]->getComponent<engine::ParticleSystem>();
  EXPECT_EQ(particles->particleCount(), 5);
  EXPECT_EQ(particles->texture, "icon_gold");
  for (const auto& p : particles->particles()) {
    EXPECT_GE(p.startSize, 0.6f);
    EXPECT_LE(p.startSize, 0.9f);
  }
  auto popups = w.engine.findObjectsOfType<Runner::Core::UI::ItemWithQuantityUI>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(BoxWorld::text(popups[0]->gameObject()), "+250");
  EXPECT_NEAR(popups[0]->getComponent<engine::ui::RectTransform>()->designPivot().x, from.x, 0.5f);
  EXPECT_EQ(credits, 0);
  // From (540, 1500) to the counter's icon at (840, 160): about 1370 design pixels at 1600 a
  // second after the 0.3 s burst.
  w.seconds(0.5f);
  EXPECT_EQ(credits, 0);
  w.seconds(1.f);
  EXPECT_EQ(credits, 1);
  EXPECT_GT(landedAt - start, 0.3f);
  EXPECT_LT(landedAt - start, 1.5f);
  EXPECT_TRUE(w.flights().empty());  // the effect goes with its arrival
  EXPECT_TRUE(w.engine.findObjectsOfType<Runner::Core::UI::ItemWithQuantityUI>().empty());
  (void)slot;
}

// Without a counter of the item on screen the credit runs at once; a flight cut short (its
// scene replaced) still runs it, once.
TEST(RewardBoxTest, ACreditIsNeverLost) {
  RewardBox w;
  int keys = 0;
  w.grant("Key", 1, {100, 100}, false, [&] { ++keys; });
  EXPECT_EQ(keys, 1);
  EXPECT_TRUE(w.flights().empty());

  w.counter("Gold", {0, 0});
  w.frames(1);
  int gold = 0;
  w.grant("Gold", 10, {540, 1800}, false, [&] { ++gold; });
  w.frames(2);
  auto flights = w.flights();
  ASSERT_EQ(flights.size(), 1u);
  w.engine.destroy(flights[0]->gameObject());
  w.frames(1);
  EXPECT_EQ(gold, 1);
  w.seconds(2.f);
  EXPECT_EQ(gold, 1);
}

TEST(RewardBoxTest, CountersFollowTheInventoryAndJoinTheTargetsWhileEnabled) {
  RewardBox w;
  auto& slot = w.counter("Gold", {0, 0});
  auto& targets = Runner::Core::UI::HomingTargets::of(w.engine);
  EXPECT_EQ(targets.findFor(w.item("Gold").get()), &slot);
  EXPECT_EQ(targets.findFor(w.item("Key").get()), nullptr);
  struct Case {
    int quantity;
    const char* shown;
  };
  for (const Case c :
       {Case{0, "0"}, Case{999, "999"}, Case{12345, "12.3k"}, Case{1500000, "1.5M"}}) {
    w.inventory().SetQuantityItem(*w.item("Gold"), c.quantity);
    EXPECT_EQ(slot.quantityText->text, c.shown);
    EXPECT_EQ(slot.Data()->quantity, c.quantity);
  }
  EXPECT_EQ(slot.icon->sprite, "icon_gold");
  slot.gameObject().setActive(false);
  EXPECT_EQ(targets.findFor(w.item("Gold").get()), nullptr);
  EXPECT_TRUE(BoxReward::homings().empty());
}

TEST(RewardBoxTest, TheRowShowsPlusTheQuantity) {
  RewardBox w;
  auto t = w.engine.assets().findTemplate("Reward Row");
  ASSERT_TRUE(t);
  auto* row = engine::instantiate(*t).getComponent<Runner::Core::UI::ItemWithQuantityUI>();
  ASSERT_TRUE(row);
  auto record = std::make_shared<Runner::Core::ItemWithQuantity>(
      Runner::Core::ItemWithQuantity{w.item("Gold"), 250});
  row->Data(record);
  EXPECT_EQ(row->quantity->text, "+250");
  EXPECT_EQ(row->icon->sprite, "icon_gold");
  EXPECT_EQ(row->Data(), record);
}

// The very first skin ever shown with the ad gate asks for no ad: the skin is added once, "USE"
// is offered and the skip never shows on that card.
TEST(RewardBoxTest, TheFirstSkinNeedsNoAd) {
  RewardBox w;
  w.grant("Crown", 1, {0, 0}, true);
  w.frames(1);
  EXPECT_TRUE(RewardBox::shown(w.card()));
  EXPECT_EQ(w.owned("Crown"), 1);
  EXPECT_EQ(w.ads->rewardedShown, 0);
  EXPECT_TRUE(RewardBox::shown(w.use()));
  EXPECT_EQ(RewardBox::text(w.use()), "USE");
  EXPECT_FALSE(RewardBox::shown(w.getIt()));
  EXPECT_TRUE(Runner::Core::SaveGame::Load("FirstClaimReward", false));
  w.seconds(5.f);
  EXPECT_FALSE(RewardBox::shown(w.skip()));
  EXPECT_EQ(w.owned("Crown"), 1);
  EXPECT_EQ(RewardBox::text(w.at(*w.reward, "Skin Card/Name")), "Crown");
}

// A later skin with the gate while an ad is ready: "Get it!" instead of "USE", "Lose it!" after
// 2 s; a successful ad adds the skin once and offers "USE" and "No thanks!". Without an ad
// ready the gate is waived.
TEST(RewardBoxTest, LaterSkinsAskForAnAd) {
  using Status = ScriptedAds::Status;
  struct Case {
    const char* name;
    bool ready;
    Status result;
    int owned;
  };
  const Case cases[] = {{"watched", true, Status::SUCCESS, 1},
                        {"skipped", true, Status::SKIPPED, 0},
                        {"no ad ready: waived", false, Status::SUCCESS, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RewardBox w;
    Runner::Core::SaveGame::Save("FirstClaimReward", true);
    w.ads->rewardedReady = c.ready;
    w.ads->result = c.result;
    w.grant("Viking Helmet", 1, {0, 0}, true);
    w.seconds(0.5f);
    if (!c.ready) {
      EXPECT_EQ(w.owned("Viking Helmet"), 1);
      EXPECT_TRUE(RewardBox::shown(w.use()));
      EXPECT_FALSE(RewardBox::shown(w.getIt()));
      w.seconds(1.6f);
      EXPECT_EQ(RewardBox::text(w.skip()), "No thanks!");
      continue;
    }
    EXPECT_TRUE(RewardBox::shown(w.getIt()));
    EXPECT_TRUE(RewardBox::interactable(w.getIt()));
    EXPECT_EQ(RewardBox::text(w.getIt()), "Get it!");
    EXPECT_FALSE(RewardBox::shown(w.use()));
    EXPECT_EQ(w.owned("Viking Helmet"), 0);
    w.seconds(1.4f);
    EXPECT_FALSE(RewardBox::shown(w.skip()));
    w.seconds(0.2f);
    EXPECT_TRUE(RewardBox::shown(w.skip()));
    EXPECT_EQ(RewardBox::text(w.skip()), "Lose it!");
    w.seconds(0.3f);
    w.click(w.getIt());
    EXPECT_EQ(w.ads->rewardedShown, 1);
    EXPECT_EQ(w.owned("Viking Helmet"), c.owned);
    EXPECT_EQ(RewardBox::shown(w.use()), c.owned == 1);
    EXPECT_EQ(RewardBox::shown(w.getIt()), c.owned == 0);
    EXPECT_EQ(RewardBox::text(w.skip()), c.owned ? "No thanks!" : "Lose it!");
  }
}

// "Lose it!" leaves without the skin.
TEST(RewardBoxTest, LosingItGrantsNothing) {
  RewardBox w;
  Runner::Core::SaveGame::Save("FirstClaimReward", true);
  w.grant("Katana", 1, {0, 0}, true);
  w.seconds(2.5f);
  w.click(w.skip());
  w.seconds(0.5f);
  EXPECT_FALSE(RewardBox::shown(w.card()));
  EXPECT_EQ(w.owned("Katana"), 0);
}

// "USE" equips the skin in its category's choice and closes the card.
TEST(RewardBoxTest, UseEquipsByCategory) {
  struct Case {
    const char* item;
    const char* choice;
    const char* id;
  };
  const Case cases[] = {{"Robot", "Chosen hero", "hero_robot"},
                        {"Top Hat", "Chosen hat", "hat_top"},
                        {"Axe", "Chosen weapon", "weapon_axe"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    RewardBox w;
    w.grant(c.item, 1, {0, 0}, false);
    w.seconds(0.5f);
    EXPECT_EQ(w.owned(c.item), 0);  // a sender that asks no ad credits the skin itself
    w.click(w.use());
    EXPECT_EQ(w.asset<StringVariable>(c.choice)->Value(), c.id);
    EXPECT_EQ(RewardBox::text(w.use()), "USED");
    EXPECT_FALSE(RewardBox::interactable(w.use()));
    w.seconds(0.5f);
    EXPECT_FALSE(RewardBox::shown(w.card()));
  }
}
