/*
 * Forwards scene calls to the installed notification service and drives its update from the frame
 * loop. Without a service, calls do nothing or return an empty result, with 0 as the schedule id.
 */
#include "services/notifications/GameNotificationsManager.h"

#include "engine/core/Engine.h"
#include "services/common/ServiceSlot.h"

namespace Runner::Services {

// The pointer is borrowed from the engine's slot; look it up for each call instead of storing it.
LocalNotificationService* GameNotificationsManager::service() const {
  return findService<LocalNotificationService>().get();
}

void GameNotificationsManager::Initialize(std::vector<NotificationChannel> channels) {
  if (auto* s = service()) s->initialize(std::move(channels));
}

std::optional<GameNotification> GameNotificationsManager::CreateNotification() {
  auto* s = service();
  return s ? s->createNotification() : std::nullopt;
}

int GameNotificationsManager::ScheduleNotification(const GameNotification& n) {
  auto* s = service();
  return s ? s->scheduleNotification(n) : 0;
}

void GameNotificationsManager::CancelAllNotifications() {
  if (auto* s = service()) s->cancelAllScheduled();
}

std::optional<ScheduledNotification> GameNotificationsManager::GetLastIntent() const {
  auto* s = service();
  return s ? s->lastActivated() : std::nullopt;
}

void GameNotificationsManager::update() {
  // Unscaled time keeps reminders moving while game time is slowed or stopped.
  sinceCheck_ += engine::Engine::get().time().unscaledDeltaTime();
  if (sinceCheck_ < 1.f) return;
  sinceCheck_ = 0.f;
  if (auto* s = service()) s->update();
}

}  // namespace Runner::Services
