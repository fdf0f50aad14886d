/*
 * Keeps the list of pending reminders, mirrors it to the save store and passes due ones to the
 * presenter. The constructor restores the list; initialize() must come before anything can be
 * scheduled, though update() already works on restored reminders. Changes to the schedule are
 * written back at once. Delivered reminders are remembered in memory only, so that a tap reported
 * by id can be turned back into its reminder.
 */
#include "services/notifications/LocalNotificationService.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/storage/SaveStore.h"

namespace Runner::Services {

namespace {
using SysClock = std::chrono::system_clock;

// Fractions of a second are dropped, so a restored time can be slightly earlier than the one
// scheduled.
long long toUnix(SysClock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
SysClock::time_point fromUnix(long long s) { return SysClock::time_point(std::chrono::seconds(s)); }
}  // namespace

bool LoggedNotificationPresenter::deliver(const ScheduledNotification& n,
                                          const NotificationChannel* channel) {
  spdlog::info("ZUM Notification [{}]: {} - {}", channel ? channel->name : n.notification.group,
               n.notification.title, n.notification.body);
  return true;
}

LocalNotificationService::LocalNotificationService(Options options) : options_(std::move(options)) {
  // The clock must be in place before load(), which compares due times with it.
  if (!options_.clock) options_.clock = [] { return SysClock::now(); };
  load();
}

void LocalNotificationService::initialize(std::vector<NotificationChannel> channels) {
  channels_ = std::move(channels);
  initialized_ = true;
}

std::optional<GameNotification> LocalNotificationService::createNotification() const {
  if (!initialized_ || scheduled_.size() >= kMaxScheduled) return std::nullopt;
  return GameNotification{};
}

int LocalNotificationService::scheduleNotification(const GameNotification& n) {
  // Checked again here because the schedule may have filled up since createNotification() handed
  // out the draft.
  if (!initialized_ || scheduled_.size() >= kMaxScheduled) return 0;
  ScheduledNotification s;
  s.id = nextId_++;
  s.notification = n;
  s.scheduledAt = options_.clock();
  // With a short day (trying reminders out) the same schedule plays faster.
  const double scale = options_.secondsPerDay / 86400.0;
  const auto ahead = std::chrono::duration<double>(n.deliveryTime - s.scheduledAt);
  // With secondsPerDay at 864 the scale is 0.01, so a reminder 1000 seconds ahead falls due in 10.
  // A scale of one or more keeps the delivery time, so a longer day never postpones it.
  s.dueAt = scale >= 1.0
                ? n.deliveryTime
                : s.scheduledAt + std::chrono::duration_cast<SysClock::duration>(ahead * scale);
  scheduled_.push_back(std::move(s));
  save();
  // The local s has been moved from, so the id is read from the stored element.
  return scheduled_.back().id;
}

void LocalNotificationService::cancelAllScheduled() {
  if (scheduled_.empty()) return;
  scheduled_.clear();
  save();
}

void LocalNotificationService::update() {
  if (options_.presenter) {
    options_.presenter->poll();
    // The presenter reports only an id. One that is no longer among the recent deliveries leaves
    // lastActivated_ as it was.
    if (auto id = options_.presenter->takeActivated()) {
      for (const auto& d : deliveredRecently_)
        if (d.id == *id) lastActivated_ = d;
    }
  }
  if (scheduled_.empty()) return;
  const auto now = options_.clock();
  bool changed = false;
  for (size_t i = 0; i < scheduled_.size();) {
    if (scheduled_[i].dueAt > now) {
      ++i;
      continue;
    }
    // Copied before the erase, which shifts the next reminder into this position; for the same
    // reason i does not advance.
    const auto n = scheduled_[i];
    scheduled_.erase(scheduled_.begin() + long(i));
    changed = true;
    const NotificationChannel* channel = nullptr;
    for (const auto& c : channels_)
      if (c.id == n.notification.group) channel = &c;
    // The reminder has already left the schedule, so one that the presenter refuses is not tried
    // again.
    if (options_.presenter && options_.presenter->deliver(n, channel)) {
      ++delivered_;
      deliveredRecently_.push_back(n);
      // Bounds the memory for taps: beyond kMaxScheduled entries the oldest delivery is forgotten.
      if (deliveredRecently_.size() > kMaxScheduled)
        deliveredRecently_.erase(deliveredRecently_.begin());
    }
  }
  // One write covers all reminders delivered in this pass.
  if (changed) save();
}

void LocalNotificationService::load() {
  try {
    readSchedule();
  } catch (const std::exception& e) {
    // A damaged record: kept in the save's quarantine before the next save replaces it, and
    // no reminders rather than a failure.
    if (auto* s = store())
      s->quarantine(kScheduleKey, std::string("cannot be read (") + e.what() + "); no reminders");
    // Reading may have failed halfway, so entries already added are removed as well.
    scheduled_.clear();
  }
}

// Throws when the record has the wrong shape or a field has the wrong type, and load() then
// rejects the whole record. An item that is not an object is merely counted and skipped.
void LocalNotificationService::readSchedule() {
  auto* s = store();
  if (!s) return;
  auto record = s->loadRecord(kScheduleKey);
  if (!record) return;
  if (!record->is_object()) throw std::runtime_error("expected a JSON object");
  const auto now = options_.clock();
  // Ids start at 1 because scheduleNotification() returns 0 for failure.
  nextId_ = std::max(1, record->value("nextId", 1));
  int dropped = 0, unreadable = 0;
  const auto items = record->find("items");
  if (items == record->end()) return;
  if (!items->is_array()) throw std::runtime_error("\"items\" is not a list");
  for (const auto& it : *items) {
    if (!it.is_object()) {
      ++unreadable;
      continue;
    }
    ScheduledNotification n;
    n.id = it.value("id", 0);
    n.notification.title = it.value("title", std::string());
    n.notification.body = it.value("body", std::string());
    n.notification.group = it.value("group", std::string());
    n.notification.shouldAutoCancel = it.value("autoCancel", false);
    n.notification.deliveryTime = fromUnix(it.value("deliveryTime", 0LL));
    n.scheduledAt = fromUnix(it.value("scheduledAt", 0LL));
    // An item without a due time falls back to its delivery time.
    n.dueAt = fromUnix(it.value("dueAt", it.value("deliveryTime", 0LL)));
    if (n.id <= 0) continue;
    if (n.dueAt <= now) {
      ++dropped;
      continue;
    }
    // Keeps new ids clear of restored ones: with a stored nextId of 3 and an item with id 5, the
    // next id is 6.
    nextId_ = std::max(nextId_, n.id + 1);
    scheduled_.push_back(std::move(n));
  }
  // The others are kept; the whole record goes to quarantine before a save leaves them out.
  if (unreadable)
    s->quarantine(kScheduleKey, std::to_string(unreadable) + " reminders cannot be read");
  if (dropped) {
    spdlog::debug("ZUM Notifications: {} reminders fell due while the game was closed", dropped);
    // Writes the shortened list, so the dropped reminders are not met again at the next start.
    save();
  }
}

// Replaces the whole record. nextId_ is stored too, so ids of reminders already gone are not
// reused after a restart.
void LocalNotificationService::save() {
  auto* s = store();
  if (!s) return;
  nlohmann::json items = nlohmann::json::array();
  for (const auto& n : scheduled_) {
    items.push_back({{"id", n.id},
                     {"title", n.notification.title},
                     {"body", n.notification.body},
                     {"group", n.notification.group},
                     {"autoCancel", n.notification.shouldAutoCancel},
                     {"deliveryTime", toUnix(n.notification.deliveryTime)},
                     {"scheduledAt", toUnix(n.scheduledAt)},
                     {"dueAt", toUnix(n.dueAt)}});
  }
  s->saveRecord(kScheduleKey, {{"nextId", nextId_}, {"items", std::move(items)}});
}

}  // namespace Runner::Services
