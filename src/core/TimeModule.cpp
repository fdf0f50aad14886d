/*
 * Converts an instant to UTC text with milliseconds and back, and wraps that text in a JSON object
 * under "time". Parts finer than a millisecond are lost on saving. Reading gives no value, rather
 * than a default time, when the shape, the text or the date is not accepted.
 */
#include "core/TimeModule.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

namespace Runner::Core {
using namespace std::chrono;

std::string TimeModule::formatUtc(system_clock::time_point t) {
  const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  // Division rounds toward zero, so instants before 1970 need one second less: -1 ms becomes
  // second -1 with 999 ms.
  const std::time_t secs = std::time_t(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
  const int millis = int(((ms % 1000) + 1000) % 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[96];  // room for any int in every field, so nothing can be cut
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  return buf;
}

std::optional<system_clock::time_point> TimeModule::parseUtc(const std::string& s) {
  int y, mo, d, h, mi, sec, ms = 0;
  char z = 0;
  // All eight conversions must succeed: seven numbers and the closing letter.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &sec, &ms,
                  &z) != 8 ||
      z != 'Z')
    return std::nullopt;
  // Second 60 is let through and carries over, so 23:59:60 becomes 00:00:00 of the next day.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60 || ms < 0 || ms > 999)
    return std::nullopt;
  const year_month_day date = year(y) / month(unsigned(mo)) / std::chrono::day(unsigned(d));
  // Catches days the month lacks, such as 30 February, which pass the range check above.
  if (!date.ok()) return std::nullopt;
  return system_clock::time_point(sys_days(date)) + hours(h) + minutes(mi) + seconds(sec) +
         milliseconds(ms);
}

nlohmann::json TimeModule::toJson() const { return {{"time", formatUtc(time)}}; }

std::optional<TimeModule> TimeModule::fromJson(const nlohmann::json& j) {
  // The key is checked first because operator[] on a const object requires it to exist.
  if (!j.is_object() || !j.contains("time") || !j["time"].is_string()) return std::nullopt;
  auto t = parseUtc(j["time"].get<std::string>());
  if (!t) return std::nullopt;
  return TimeModule{*t};
}

}  // namespace Runner::Core
