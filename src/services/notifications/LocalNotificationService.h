#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SaveStore;
}

namespace Runner::Services {

struct NotificationChannel {
  std::string id, name, description;
};

// A notification being made: fill it in, then schedule it.
struct GameNotification {
  std::string title, body;
  std::string group;  // the channel id
  std::chrono::system_clock::time_point deliveryTime{};
  bool shouldAutoCancel = false;
};

struct ScheduledNotification {
  int id = 0;
  GameNotification notification;
  std::chrono::system_clock::time_point scheduledAt{};
  // When it is handed to the desktop: the delivery time, or sooner with a short day.
  std::chrono::system_clock::time_point dueAt{};
};

// Puts a due notification in front of the player.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  virtual bool deliver(const ScheduledNotification& n, const NotificationChannel* channel) = 0;
  // Reads what the desktop said since the last poll (a notification tapped, ...).
  virtual void poll() {}
  // The notification the player tapped last, once; none when there is none.
  virtual std::optional<int> takeActivated() { return std::nullopt; }
};

// Keeps what it was given to show (tests).
class RecordingNotificationPresenter : public NotificationPresenter {
 public:
  struct Shown {
    ScheduledNotification notification;
    std::string channelName;
  };
  std::vector<Shown> shown;
  std::optional<int> activated;
  bool deliver(const ScheduledNotification& n, const NotificationChannel* channel) override {
    shown.push_back({n, channel ? channel->name : std::string()});
    return true;
  }
  std::optional<int> takeActivated() override {
    auto a = activated;
    activated.reset();
    return a;
  }
};

// Writes due notifications to the log (runs without a desktop).
class LoggedNotificationPresenter : public NotificationPresenter {
 public:
  bool deliver(const ScheduledNotification& n, const NotificationChannel* channel) override;
};

// The local notification service. The schedule lives in the save store (record
// "ZUM_notification_schedule"), so it outlasts a restart; while the game runs, the
// notifications that fall due are handed to the presenter. Ones that fell due while the game was
// not running are dropped when it starts (the player is back). Main thread only.
class LocalNotificationService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  static constexpr const char* kScheduleKey = "ZUM_notification_schedule";
  static constexpr std::size_t kMaxScheduled = 64;

  struct Options {
    std::shared_ptr<NotificationPresenter> presenter;
    std::function<engine::SaveStore*()> store;  // none: the schedule lives in memory
    Clock clock;                                // the system clock when empty
    double secondsPerDay = 86400;
  };

  explicit LocalNotificationService(Options options);

  void initialize(std::vector<NotificationChannel> channels);
  bool initialized() const { return initialized_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }

  // None before initialisation, or when the schedule is full.
  std::optional<GameNotification> createNotification() const;
  // The id of the scheduled notification; 0 when it could not be scheduled.
  int scheduleNotification(const GameNotification& n);
  void cancelAllScheduled();
  const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }

  // Hands due notifications to the presenter.
  void update();
  // The notification that opened the app (tapped), if one did.
  std::optional<ScheduledNotification> lastActivated() const { return lastActivated_; }
  int deliveredCount() const { return delivered_; }

 private:
  void load();
  void readSchedule();
  void save();
  engine::SaveStore* store() const { return options_.store ? options_.store() : nullptr; }

  Options options_;
  bool initialized_ = false;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> scheduled_;
  std::vector<ScheduledNotification> deliveredRecently_;
  std::optional<ScheduledNotification> lastActivated_;
  int nextId_ = 1;
  int delivered_ = 0;
};

}  // namespace Runner::Services
