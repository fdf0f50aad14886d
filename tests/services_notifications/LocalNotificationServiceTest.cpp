#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteConnection.h"
#include "services/notifications/LocalNotificationService.h"

using namespace Runner::Services;
using std::chrono::hours;
using std::chrono::seconds;

namespace {

const auto kT0 = std::chrono::system_clock::time_point(seconds(1798144665));

struct World {
  std::shared_ptr<engine::SaveDatabase> db = engine::SaveDatabase::openInMemory();
  engine::SaveStore store{db};
  std::chrono::system_clock::time_point now = kT0;
  std::shared_ptr<RecordingNotificationPresenter> shown =
      std::make_shared<RecordingNotificationPresenter>();

  std::unique_ptr<LocalNotificationService> make(double secondsPerDay = 86400) {
    LocalNotificationService::Options o;
    o.presenter = shown;
    o.store = [this] { return &store; };
    o.clock = [this] { return now; };
    o.secondsPerDay = secondsPerDay;
    auto s = std::make_unique<LocalNotificationService>(std::move(o));
    s->initialize({{"default_channel_0", "End Game Channel", "End Game notifications"}});
    return s;
  }
  GameNotification note(const std::string& title, std::chrono::system_clock::time_point at) {
    GameNotification n;
    n.title = title;
    n.body = "body";
    n.group = "default_channel_0";
    n.deliveryTime = at;
    return n;
  }
};

}  // namespace

TEST(LocalNotificationServiceTest, DueNotificationsAreShownOnceThroughTheirChannel) {
  World w;
  auto s = w.make();
  EXPECT_GT(s->scheduleNotification(w.note("tomorrow", kT0 + hours(24))), 0);
  EXPECT_GT(s->scheduleNotification(w.note("in two days", kT0 + hours(48))), 0);
  s->update();
  EXPECT_TRUE(w.shown->shown.empty());
  w.now = kT0 + hours(24);
  s->update();
  s->update();
  ASSERT_EQ(w.shown->shown.size(), 1u);
  EXPECT_EQ(w.shown->shown[0].notification.notification.title, "tomorrow");
  EXPECT_EQ(w.shown->shown[0].channelName, "End Game Channel");
  EXPECT_EQ(s->scheduled().size(), 1u);
  s->cancelAllScheduled();
  w.now = kT0 + hours(72);
  s->update();
  EXPECT_EQ(w.shown->shown.size(), 1u);
}

TEST(LocalNotificationServiceTest, TheScheduleOutlastsARestartAndWhatFellDueMeanwhileIsDropped) {
  World w;
  {
    auto s = w.make();
    s->scheduleNotification(w.note("day 1", kT0 + hours(24)));
    s->scheduleNotification(w.note("day 2", kT0 + hours(48)));
  }
  w.now = kT0 + hours(30);  // the game was closed past the first one
  auto s = w.make();
  ASSERT_EQ(s->scheduled().size(), 1u);
  EXPECT_EQ(s->scheduled()[0].notification.title, "day 2");
  w.now = kT0 + hours(48);
  s->update();
  ASSERT_EQ(w.shown->shown.size(), 1u);
  EXPECT_EQ(w.shown->shown[0].notification.notification.title, "day 2");
}

TEST(LocalNotificationServiceTest, AShortDayDeliversTheSameScheduleSooner) {
  World w;
  auto s = w.make(60);  // a day lasts a minute
  s->scheduleNotification(w.note("tomorrow", kT0 + hours(24)));
  ASSERT_EQ(s->scheduled().size(), 1u);
  EXPECT_EQ(s->scheduled()[0].notification.deliveryTime, kT0 + hours(24));  // kept true
  w.now = kT0 + seconds(59);
  s->update();
  EXPECT_TRUE(w.shown->shown.empty());
  w.now = kT0 + seconds(60);
  s->update();
  EXPECT_EQ(w.shown->shown.size(), 1u);
}

TEST(LocalNotificationServiceTest, NoNotificationBeforeInitialisationOrPastTheLimit) {
  World w;
  LocalNotificationService::Options o;
  o.presenter = w.shown;
  LocalNotificationService s(std::move(o));
  EXPECT_FALSE(s.createNotification());
  EXPECT_EQ(s.scheduleNotification(w.note("x", kT0)), 0);
  s.initialize({});
  for (size_t i = 0; i < LocalNotificationService::kMaxScheduled; ++i)
    ASSERT_TRUE(s.createNotification() && s.scheduleNotification(w.note("x", kT0 + hours(1))));
  EXPECT_FALSE(s.createNotification());
}

TEST(LocalNotificationServiceTest, ADamagedScheduleRecordStartsEmpty) {
  World w;
  w.store.saveRecord(LocalNotificationService::kScheduleKey,
                     nlohmann::json::parse(R"({"nextId": "seven", "items": [{"id": "x"}]})"));
  auto s = w.make();
  EXPECT_TRUE(s->scheduled().empty());
  EXPECT_GT(s->scheduleNotification(w.note("fresh", kT0 + hours(1))), 0);
}

TEST(LocalNotificationServiceTest, AScheduleThatCannotBeReadIsKeptInTheSaveBeforeItIsReplaced) {
  const std::string good = R"({"id": 4, "title": "kept", "group": "default_channel_0",
                               "deliveryTime": 1798231065, "dueAt": 1798231065})";
  const struct {
    const char* what;
    std::string record;
    std::size_t scheduled;  // reminders still taken from it
  } cases[] = {
      {"not an object", "[1, 2]", 0},
      {"items that are not a list", R"({"items": "soon"})", 0},
      {"a field of the wrong kind", R"({"nextId": "two", "items": []})", 0},
      {"one item that is not an object", R"({"items": [7, )" + good + "]}", 1},
  };
  for (const auto& c : cases) {
    World w;
    ASSERT_TRUE(w.store.saveRecord(LocalNotificationService::kScheduleKey,
                                   nlohmann::json::parse(c.record)));
    auto s = w.make();
    EXPECT_EQ(s->scheduled().size(), c.scheduled) << c.what;
    s->scheduleNotification(w.note("new", kT0 + hours(24)));  // saves over the record
    EXPECT_EQ(
        w.db->connection().queryText("SELECT value FROM quarantine WHERE key = '" +
                                     std::string(LocalNotificationService::kScheduleKey) + "'"),
        nlohmann::json::parse(c.record).dump())
        << c.what;
  }
}
