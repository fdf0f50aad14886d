#pragma once
#include <map>
#include <memory>
#include <string>

#include "services/notifications/LocalNotificationService.h"

struct DBusConnection;
struct DBusMessage;

namespace Runner::Services {

// Shows notifications through the desktop's notification service (org.freedesktop.Notifications
// on the session bus, or on the bus at `address`). Sending never waits for the desktop; its
// answers and the taps on notifications are read by poll(). Without a bus or a notification
// service the notification is written to the log instead.
class DesktopNotificationPresenter : public NotificationPresenter {
 public:
  static constexpr const char* kAppName = "Power Runner";

  // `address`: a D-Bus address; empty: the session bus of DBUS_SESSION_BUS_ADDRESS.
  explicit DesktopNotificationPresenter(std::string address = {});
  ~DesktopNotificationPresenter() override;
  DesktopNotificationPresenter(const DesktopNotificationPresenter&) = delete;
  DesktopNotificationPresenter& operator=(const DesktopNotificationPresenter&) = delete;

  bool connected() const { return connection_ != nullptr; }
  bool deliver(const ScheduledNotification& n, const NotificationChannel* channel) override;
  void poll() override;
  std::optional<int> takeActivated() override;
  int sentCount() const { return sent_; }

 private:
  void connect();
  void handle(::DBusMessage* message);

  std::string address_;
  DBusConnection* connection_ = nullptr;
  bool triedToConnect_ = false;
  std::map<unsigned, int> pendingSerials_;  // Notify call serial -> our id
  std::map<unsigned, int> desktopIds_;      // the desktop's id -> our id
  std::optional<int> activated_;
  int sent_ = 0;
};

}  // namespace Runner::Services
