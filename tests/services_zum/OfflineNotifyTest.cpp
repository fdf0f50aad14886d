/*
 * Checks that reminders are scheduled when the game is paused and withdrawn after it returns.
 * Reminders extends ZumWorld with a LocalNotificationService on the same settable clock and puts
 * OfflineNotify on one object with its GameNotificationsManager. A test picks the day count, sends
 * pause or resume through the engine, then reads the service's list. Engine time drives the
 * delayed cancel, while delivery dates follow the world's clock.
 */
#include "services/notifications/GameNotificationsManager.h"
#include "services/zum/OfflineNotify.h"
#include "services_zum/ZumWorld.h"

using namespace zumtest;

namespace {

// The reminders component as Home has it, on the local notification service with a recording
// presenter.
struct Reminders : ZumWorld {
  std::shared_ptr<RecordingNotificationPresenter> shown =
      std::make_shared<RecordingNotificationPresenter>();
  std::shared_ptr<LocalNotificationService> service;
  OfflineNotify* notify = nullptr;

  explicit Reminders(int days) : ZumWorld({}, "reminders") {
    LocalNotificationService::Options o;
    o.presenter = shown;
    o.store = [] { return &Runner::Core::SaveGame::Store(); };
    o.clock = [this] { return now; };
    service = std::make_shared<LocalNotificationService>(std::move(o));
    installService(engine, service);
    firebase->offlineNotification = days;
    auto& obj = engine.scenes().activeScene()->createObject("Offline Notify");
    // Kept inactive until the manager reference is set, so OfflineNotify is not enabled half
    // wired.
    obj.setActive(false);
    auto& m = obj.addComponent<GameNotificationsManager>();
    notify = &obj.addComponent<OfflineNotify>();
    notify->manager = m.ref<GameNotificationsManager>();
    obj.setActive(true);
    run(2.5f);  // the cancel that follows enabling is over
  }
  void pause() { engine.sendApplicationPause(true); }
  void resume() { engine.sendApplicationPause(false); }
  const std::vector<ScheduledNotification>& scheduled() const { return service->scheduled(); }
};

}  // namespace

// A setting of N days gives N - 1 reminders, here 3, on 25, 26 and 27 December. They keep the hour
// and minute of the pause, 20:37, and drop its 45 seconds.
TEST(OfflineNotifyTest, FourDaysAtTwentyThirtySevenFortyFiveGiveThreeRemindersOnTheMinute) {
  Reminders r(4);
  EXPECT_EQ(r.service->channels().size(), 2u);
  r.pause();
  ASSERT_EQ(r.scheduled().size(), 3u);
  for (int d = 1; d <= 3; ++d) {
    const auto& n = r.scheduled()[size_t(d - 1)].notification;
    const std::tm t = localFields(n.deliveryTime);
    EXPECT_EQ(t.tm_mday, 24 + d - (24 + d > 31 ? 31 : 0)) << d;
    EXPECT_EQ(t.tm_hour, 20);
    EXPECT_EQ(t.tm_min, 37);
    EXPECT_EQ(t.tm_sec, 0);
    EXPECT_EQ(n.title, "We miss you! There too many levels to beat");
    EXPECT_EQ(n.body, "Tap to comback");
    EXPECT_EQ(n.group, "default_channel_0");
    EXPECT_TRUE(n.shouldAutoCancel);
  }
  // Delivered on its day, through the end-game channel.
  r.now = r.scheduled()[0].notification.deliveryTime;
  // Moving the clock delivers nothing by itself; the engine has to run before the presenter is
  // called.
  r.run(1.1f);
  ASSERT_EQ(r.shown->shown.size(), 1u);
  EXPECT_EQ(r.shown->shown[0].channelName, "End Game Channel");
}

// With one day N - 1 is 0, and the pause must also leave a notification from elsewhere in place.
TEST(OfflineNotifyTest, OneDaySchedulesNothingAndCancelsNothing) {
  Reminders r(1);
  GameNotification kept;
  kept.title = "kept";
  kept.deliveryTime = r.now + std::chrono::hours(5);
  r.service->scheduleNotification(kept);
  r.pause();
  ASSERT_EQ(r.scheduled().size(), 1u);
  EXPECT_EQ(r.scheduled()[0].notification.title, "kept");
}

// Unlike one day, zero clears the list on pause, including a wheel reminder this test scheduled
// itself.
TEST(OfflineNotifyTest, TheBuiltInZeroCancelsEveryReminderOnPause) {
  Reminders r(0);
  GameNotification wheel;
  wheel.group = OfflineNotify::WheelChanelId;
  wheel.deliveryTime = r.now + std::chrono::hours(5);
  r.service->scheduleNotification(wheel);
  r.pause();
  EXPECT_TRUE(r.scheduled().empty());
}

// Three days give two reminders a pause. The cancel is timed from the return, so at 2.1 s it also
// takes the two added at 1.0 s.
TEST(OfflineNotifyTest, ComingBackWithdrawsRemindersTwoSecondsLaterEvenThoseOfAQuickSecondPause) {
  Reminders r(3);
  r.pause();
  ASSERT_EQ(r.scheduled().size(), 2u);
  r.resume();
  r.run(1.0f);
  EXPECT_EQ(r.scheduled().size(), 2u);  // not yet
  r.pause();                            // away again at once: two more
  EXPECT_EQ(r.scheduled().size(), 4u);
  r.run(1.1f);  // the cancel from the return is due
  EXPECT_TRUE(r.scheduled().empty());
}

TEST(OfflineNotifyTest, TheWheelRemindersUseTheirOwnTextsAndChannel) {
  Reminders r(3);
  r.notify->ClickSendWheel();
  ASSERT_EQ(r.scheduled().size(), 2u);
  EXPECT_EQ(r.scheduled()[0].notification.title, "Hey, Boss");
  EXPECT_EQ(r.scheduled()[0].notification.body, "Daily Rewards are ready. Open app to get it");
  EXPECT_EQ(r.scheduled()[0].notification.group, "buy_channel_1");
}

TEST(OfflineNotifyTest, ASecondCopyLosesOnlyItsComponent) {
  Reminders r(2);
  auto& obj = r.engine.scenes().activeScene()->createObject("Copy");
  // Held as a ref because it turns false once the component is destroyed, where a plain pointer
  // would dangle.
  auto copy = obj.addComponent<OfflineNotify>().ref<OfflineNotify>();
  r.step();
  EXPECT_EQ(OfflineNotify::instance(), r.notify);
  EXPECT_FALSE(copy);
  EXPECT_EQ(obj.getComponent<OfflineNotify>(), nullptr);
  EXPECT_NE(r.engine.findObject("Copy"), nullptr);
}

TEST(OfflineNotifyTest, WithoutAManagerTheDelayedCancelDoesNothing) {
  Reminders r(2);
  r.pause();
  r.notify->manager.reset();
  r.resume();
  r.run(2.5f);
  // The single reminder of a two-day setting survives, since the cancel works through the manager
  // that was reset.
  EXPECT_EQ(r.scheduled().size(), 1u);
}
