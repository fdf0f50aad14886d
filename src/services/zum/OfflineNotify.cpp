/*
 * Schedules daily reminders when the application pauses and withdraws them once it is back. The
 * first instance to awake registers itself, and registered_ then gates the enable, pause and
 * destroy hooks, so a duplicate has no effect through them. Both kinds of reminder go through
 * Schedule, which reads the number of days from ZUMFirebaseManager at each call.
 */
#include "services/zum/OfflineNotify.h"

#include <spdlog/spdlog.h>

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "services/common/ServiceSlot.h"
#include "services/common/WallClock.h"
#include "services/zum/ZUMFirebaseManager.h"

using Runner::Services::GameNotification;

namespace {
// The same hour and minute `days` local days later, on the whole minute.
std::chrono::system_clock::time_point sameMinuteDaysLater(std::chrono::system_clock::time_point now,
                                                          int days) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The day may run past the end of the month, as mktime normalises it: January 31 plus 1 is day
  // 32, which becomes February 1.
  tm.tm_mday += days;
  tm.tm_sec = 0;
  // -1 makes mktime work out daylight saving for the target day, which keeps the local hour the
  // same across a clock change.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}
}  // namespace

OfflineNotify* OfflineNotify::instance() {
  return Runner::Services::registeredInstance<OfflineNotify>();
}

void OfflineNotify::reflect(engine::FieldIO& io) {
  engine::field(io, "manager", manager);
  engine::field(io, "title", title);
  engine::field(io, "body", body);
  engine::field(io, "titleWheel", titleWheel);
  engine::field(io, "bodyWheel", bodyWheel);
}

void OfflineNotify::awake() {
  if (auto* existing = instance(); existing && existing != this) {
    engine::Engine::get().destroy(*this);
    return;
  }
  Runner::Services::registerInstance(*this);
  // Set on the winning instance only, so that destroying a duplicate does not unregister the
  // winner.
  registered_ = true;
  engine::Engine::get().dontDestroyOnLoad(gameObject());
  if (auto* m = manager.get())
    m->Initialize({{EndGameChanelId, "End Game Channel", "End Game notifications"},
                   {WheelChanelId, "Wheel Channel", "Wheel notifications"}});
}

void OfflineNotify::onEnable() {
  if (registered_) CancelScheduleNotification();
}

void OfflineNotify::onDestroy() {
  if (registered_) Runner::Services::unregisterInstance(*this);
}

void OfflineNotify::onApplicationPause(bool paused) {
  if (!registered_) return;
  if (paused)
    ClickSendEndGame();
  else
    CancelScheduleNotification();
}

void OfflineNotify::ClickSendEndGame() { Schedule(title, body, EndGameChanelId, false); }

void OfflineNotify::ClickSendWheel() { Schedule(titleWheel, bodyWheel, WheelChanelId, true); }

void OfflineNotify::Schedule(const std::string& t, const std::string& b, const char* channel,
                             bool wheel) {
  auto* f = ZUMFirebaseManager::Instance();
  const int n = f ? f->offlineNotification : 0;
  auto* m = manager.get();
  // A missing ZUMFirebaseManager counts as 0. Zero or less also withdraws what is already
  // scheduled, whereas 1 leaves it alone and adds nothing.
  if (n <= 0) {
    if (m) m->CancelAllNotifications();
    return;
  }
  if (n == 1 || !m) return;
  const auto now = Runner::Services::WallClock::Now();
  // With n at 3, d takes the values 1 and 2: a call on Monday at 18:45:30 sets reminders for 18:45
  // on Tuesday and on Wednesday.
  for (int d = 1; d <= n - 1; ++d) {
    auto note = m->CreateNotification();
    // If no notification can be made the loop ends, and the days already handled stay scheduled.
    if (!note) break;
    note->title = t;
    note->body = b;
    note->group = channel;
    note->deliveryTime = sameMinuteDaysLater(now, d);
    note->shouldAutoCancel = true;
    m->ScheduleNotification(*note);
    if (wheel) spdlog::debug("ClickSendWheel {} done!", d);
  }
}

void OfflineNotify::CancelScheduleNotification() { startCoroutine(ECancelAllNotification()); }

engine::Coroutine OfflineNotify::ECancelAllNotification() {
  engine::WaitForSecondsRealtime wait{2.f};
  co_await wait;
  // The manager is looked up after the wait, since it may have gone away in the meantime.
  if (auto* m = manager.get()) m->CancelAllNotifications();
}

void OfflineNotify::GetCustomIntentData() {
  if (auto* m = manager.get()) {
    if (auto intent = m->GetLastIntent())
      spdlog::debug("ZUM OfflineNotify opened by notification {}", intent->id);
  }
}
