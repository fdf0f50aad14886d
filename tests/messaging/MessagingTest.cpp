/*
 * Exercises the event channels, the variables built on them and the type-keyed EventBus. Listeners
 * are either scene components, whose life and enabled state matter to a channel, or lambdas
 * identified by the address of a local variable. Calls are written to a log or counter, so the
 * tests can check order and number as well as delivery. The fixture supplies an engine with an
 * active scene for the components to live in.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "messaging/AddictiveIntVariable.h"
#include "messaging/Channels.h"
#include "messaging/EventBus.h"
#include "messaging/InventoryVariable.h"

using Runner::Core::BaseItem;

namespace {
// Registers itself while enabled, but just when `channel` is set; tests that leave it null add the
// listener by hand. The handlers write through `log`, so it must be set before a raise reaches
// them.
struct Listener : engine::Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  std::shared_ptr<GameEvent> channel;
  void OnTap() { log->push_back(id); }
  void OnCount(int v) { log->push_back(id + std::to_string(v)); }
  void onEnable() override {
    if (channel) channel->AddListener(this, &Listener::OnTap);
  }
  void onDisable() override {
    if (channel) channel->RemoveListener(this, &Listener::OnTap);
  }
};

struct MessagingTest : ::testing::Test {
  engine::Engine engine;
  std::vector<std::string> log;
  Listener& make(const std::string& id) {
    auto& l = engine.scenes().activeScene()->createObject(id).addComponent<Listener>();
    l.log = &log;
    l.id = id;
    return l;
  }
};
}  // namespace

TEST_F(MessagingTest, NoDuplicatesAndMostRecentFirst) {
  GameEvent tap;
  auto& a = make("A");
  auto& b = make("B");
  tap.AddListener(&a, &Listener::OnTap);
  tap.AddListener(&b, &Listener::OnTap);
  // The repeated add neither doubles A nor moves it to the front: the raise still calls B, then A.
  tap.AddListener(&a, &Listener::OnTap);
  tap.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
  tap.RemoveListener(&a, &Listener::OnTap);
  log.clear();
  tap.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"B"}));
}

TEST_F(MessagingTest, DisableAndEnableLeaveExactlyOneRegistration) {
  auto tap = std::make_shared<GameEvent>();
  auto& a = make("A");
  a.setEnabled(false);
  // Set while the component is disabled, so the next onEnable finds a channel to register with. A
  // channel assigned while enabled would wait for another disable and enable.
  a.channel = tap;
  a.setEnabled(true);
  a.setEnabled(false);
  a.setEnabled(true);
  EXPECT_EQ(tap->ListenerCount(), 1u);
  tap->Raise();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(MessagingTest, PayloadChannelsTakePlainListenersAndSkipDeadOnes) {
  IntGameEvent countdown;
  auto& a = make("A");
  auto& b = make("B");
  countdown.AddListener(&a, &Listener::OnCount);
  // OnTap takes no parameter, yet it can listen to an int channel: the 3 is dropped for B and
  // passed on to A.
  countdown.AddListener(&b, &Listener::OnTap);
  countdown.Raise(3);
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A3"}));
  // `channel` is null here, so onDisable removes nothing; the IntGameEvent itself has to notice
  // that B is gone. After the next raise its entry no longer counts.
  engine.destroyImmediate(b.gameObject());
  log.clear();
  countdown.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A2"}));
  EXPECT_EQ(countdown.ListenerCount(), 1u);
}

TEST_F(MessagingTest, ARaiseWithoutListenersDoesNothingAndRemovalDuringRaiseHolds) {
  GameEvent tap;
  tap.Raise();
  int calls = 0;
  tap.AddListener(&calls, [&] { ++calls; });
  int other = 0;
  tap.AddListener(&other,
                  [&] { tap.RemoveListener(&calls); });  // runs first, removes the older one
  // The newer listener runs first and removes the older one, which must then be skipped within
  // this same raise.
  tap.Raise();
  EXPECT_EQ(calls, 0);
}

TEST_F(MessagingTest, VariableNotifiesOnEverySetAndRemoveAllDropsListeners) {
  IntVariable level;
  level.InitialValue = 4;
  // This hook copies InitialValue into the running value; the test calls it by hand because
  // nothing is loaded from content.
  level.onAfterDeserialize();
  EXPECT_EQ(level.Value(), 4);
  std::vector<int> seen;
  level.AddListener(&seen, [&](const int& v) { seen.push_back(v); });
  level.SetValue(5);
  // Setting an equal value still notifies, hence the two fives in `seen`.
  level.SetValue(5);
  EXPECT_EQ(seen, (std::vector<int>{5, 5}));
  level.RemoveAll();
  level.SetValue(6);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MessagingTest, InventoryQuantitiesAreClampedAndCapped) {
  struct Case {
    int weight;
    int start;
    bool set;
    int amount;
    int expected;
  };
  // The caps agree with whole-number division of 100 by the weight: 30 gives 3, 1 gives 100 and
  // 101 gives 0, while weight 0 means unlimited. `set` picks between storing the amount and adding
  // it to `start`.
  const Case cases[] = {
      {0, 3, false, -5, 0},            // change below zero stores 0
      {30, 0, true, 7, 3},             // weight 30 caps at 3
      {1, 0, true, 500, 100},          // weight 1 caps at 100
      {0, 0, true, 1000000, 1000000},  // weight 0: no cap
      {101, 0, true, 5, 0},            // weight above 100 caps at 0
      {0, 5, false, 7, 12},
      {0, 0, true, -4, 0},
      {0, 2000000000, false, 2000000000, 2147483647},  // no wrap-around
  };
  for (const auto& c : cases) {
    InventoryVariable inv;
    BaseItem item;
    item.ID = "gem";
    item.weight = c.weight;
    BaseItem other;
    other.ID = "other";
    EXPECT_EQ(inv.GetQuantityItem(item), 0);
    if (c.start) {
      // The starting quantity is stored at weight 0 so that the row's own cap cannot trim it.
      item.weight = 0;
      inv.SetQuantityItem(item, c.start);
      item.weight = c.weight;
    }
    int notified = 0;
    inv.AddListener(&notified, [&](const Runner::Core::Inventory&) { ++notified; });
    if (c.set)
      inv.SetQuantityItem(item, c.amount);
    else
      inv.ChangeQuantityItem(item, c.amount);
    EXPECT_EQ(inv.GetQuantityItem(item), c.expected)
        << "weight " << c.weight << " amount " << c.amount;
    // The listener was added after the starting quantity, so it counts the tested call alone,
    // which notifies even when the result is clamped to 0.
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(inv.GetQuantityItem(other), 0);
    // Asking for `other` must not create a slot, and an item whose quantity falls to 0 keeps its
    // own.
    EXPECT_EQ(inv.Value().slots.size(), 1u);
  }
}

TEST_F(MessagingTest, AddictiveIntVariableCountsActiveComponents) {
  auto counter = std::make_shared<IntVariable>();
  auto& o1 = engine.scenes().activeScene()->createObject("1");
  auto& o2 = engine.scenes().activeScene()->createObject("2");
  // The objects stay inactive until `variable` is assigned, because activation is the moment the
  // component adds to the counter.
  o1.setActive(false);
  o2.setActive(false);
  o1.addComponent<AddictiveIntVariable>().variable = counter;
  o2.addComponent<AddictiveIntVariable>().variable = counter;
  o1.setActive(true);
  o2.setActive(true);
  EXPECT_EQ(counter->Value(), 2);
  o1.setActive(false);
  EXPECT_EQ(counter->Value(), 1);
}

TEST_F(MessagingTest, EventBusDeliversByRecordType) {
  std::vector<std::string> got;
  int listener = 0;
  EventBus::Register<DialogEvent>(&listener, [&](const DialogEvent& d) { got.push_back(d.title); });
  // Same listener address and same record type, so this second handler is ignored and "dup" never
  // reaches `got`.
  EventBus::Register<DialogEvent>(&listener, [&](const DialogEvent& d) { got.push_back("dup"); });
  EventBus::Trigger(DialogEvent{"c", "Coming soon!", true, 1.f});
  EventBus::Trigger(RewardEvent{});
  // The handler captures the local `got` by reference, so it must leave the bus before the test
  // returns.
  EventBus::Unregister<DialogEvent>(&listener);
  EventBus::Trigger(DialogEvent{"c", "late", true, 1.f});
  EXPECT_EQ(got, (std::vector<std::string>{"Coming soon!"}));
}
