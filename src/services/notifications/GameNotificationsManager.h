#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "services/notifications/LocalNotificationService.h"

namespace Runner::Services {

// The scene's handle on the local notification service the app installed: channels,
// notifications, the schedule; while enabled it lets the service hand out what fell due (once
// a second of real time). Without an installed service it has nothing to give.
class GameNotificationsManager : public engine::Component {
 public:
  void Initialize(std::vector<NotificationChannel> channels);
  std::optional<GameNotification> CreateNotification();
  int ScheduleNotification(const GameNotification& n);
  void CancelAllNotifications();
  // The notification that opened the app, if one did.
  std::optional<ScheduledNotification> GetLastIntent() const;

  void update() override;
  LocalNotificationService* service() const;

 private:
  float sinceCheck_ = 0.f;
};

}  // namespace Runner::Services
