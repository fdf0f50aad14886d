/*
 * Stateless helpers for item categories, reward grants, time and UI positions, with fallbacks for
 * null objects and missing managers.
 */
#include "ui/boxes/MetaBoxHelpers.h"

#include <cmath>
#include <ctime>

#include "core/TimeCounter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "messaging/EventBus.h"

namespace Runner::Core::UI {

std::string CategoryIdOf(const BaseItem* item) {
  return item && item->category ? item->category->ID : std::string();
}

bool IsCommonItem(const BaseItem* item) { return CategoryIdOf(item) == "Common"; }

void GrantWithFlight(const RewardEvent& e) {
  // Counting the listeners first tells whether anything can run onFinishMove after a flight. The
  // action runs here or is left to the listeners, not both, so the reward is not counted twice.
  if (EventBus::ListenerCount<RewardEvent>() == 0) {
    if (e.onFinishMove) e.onFinishMove();
    return;
  }
  EventBus::Trigger(e);
}

Clock::time_point CurrentTime() {
  // The device time stands unless a counter exists to overwrite it.
  Clock::time_point t = TimeCounter::deviceClock()();
  if (auto* counter = TimeCounter::Instance()) counter->GetCurrentTime(t);
  return t;
}

std::string LocalizeValue(const LocalizeString& s) {
  if (!s.IsLocalizeValue) return s.value;
  return engine::ui::Localization::current().translate(s.value);
}

glm::vec2 DesignPositionOf(const engine::GameObject* obj) {
  auto* rect = obj ? obj->getComponent<engine::ui::RectTransform>() : nullptr;
  return rect ? rect->designPivot() : glm::vec2(0.f);
}

// 93784.9 is cut to 93784, which gives 26 hours, 3 minutes and 4 seconds. A negative span gives
// parts that are negative or zero: -90.5 becomes 0, -1 and -30.
SpanParts PartsOf(double seconds) {
  const double whole = std::trunc(seconds);
  const long long total = (long long)whole;
  SpanParts p;
  p.hours = total / 3600;
  p.minutes = int((total / 60) % 60);
  p.seconds = int(total % 60);
  return p;
}

CalendarDay LocalDayOf(Clock::time_point t) {
  const std::time_t c = Clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&c, &tm);
  // tm_year counts from 1900, hence the addition; tm_yday starts at 0 for January 1.
  return {tm.tm_year + 1900, tm.tm_yday};
}

}  // namespace Runner::Core::UI
