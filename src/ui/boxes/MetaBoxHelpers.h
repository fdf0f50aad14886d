#pragma once
#include <chrono>
#include <glm/glm.hpp>
#include <string>

#include "core/BaseItem.h"
#include "core/DictionaryObject.h"
#include "messaging/Records.h"

namespace engine {
class GameObject;
}

// Small pieces the boxes around the levels share.
namespace Runner::Core::UI {

using Clock = std::chrono::system_clock;

// The item's category id; empty when it has none.
std::string CategoryIdOf(const BaseItem* item);
// Gold, keys and other consumables: they fly to their counter when granted.
bool IsCommonItem(const BaseItem* item);

// Hands a granted item to the reward box to fly to its counter. Gold and keys are counted when
// the flight lands (its completion action); with no reward box to fly them they are counted at
// once, so that nothing granted is lost.
void GrantWithFlight(const RewardEvent& e);

// The time counter's current time (TimeCounter.GetCurrentTime); its device clock without one.
Clock::time_point CurrentTime();

// A LocalizeString's Value: the text itself, or the translation of its term in the current
// language (the term when there is none).
std::string LocalizeValue(const LocalizeString& s);

// Where a UI object stands, in design pixels (its pivot); (0, 0) when it is not on the UI.
glm::vec2 DesignPositionOf(const engine::GameObject* obj);

// The whole hours, minutes and seconds of a span (hours may pass 23), rounded towards zero.
struct SpanParts {
  long long hours = 0;
  int minutes = 0;
  int seconds = 0;
};
SpanParts PartsOf(double seconds);

// The local calendar date of an instant: (year, day of the year).
struct CalendarDay {
  int year = 0;
  int dayOfYear = 0;
  bool operator==(const CalendarDay&) const = default;
};
CalendarDay LocalDayOf(Clock::time_point t);

}  // namespace Runner::Core::UI
