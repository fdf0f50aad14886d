/*
 * Turns Unix seconds into a clock instant, and an instant into local calendar fields or text.
 * formatLocal builds on toLocal, so both take the time zone from the process and throw for an
 * instant that has no calendar date.
 */
#include "core/utils/TimeExtension.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace Runner::Core::Ultis {

TimeExtension::DateTime TimeExtension::UnixTimeStampToDateTime(double seconds) {
  if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxAbsUnixSeconds)
    throw std::out_of_range("UnixTimeStampToDateTime: " + std::to_string(seconds) +
                            " s is outside the supported range");
  // Rounding to whole microseconds comes after the range check, which keeps the product within
  // what llround and the clock can hold.
  const std::chrono::microseconds sinceEpoch{std::llround(seconds * 1e6)};
  return DateTime{std::chrono::duration_cast<DateTime::duration>(sinceEpoch)};
}

LocalDateTime TimeExtension::toLocal(DateTime instant) {
  using namespace std::chrono;
  // floor, not truncation, keeps the microseconds from going negative before 1970: -0.25 s splits
  // into -1 s and 750000.
  const auto wholeSeconds = floor<seconds>(instant);
  const auto micros = duration_cast<microseconds>(instant - wholeSeconds);

  const std::time_t t =
      system_clock::to_time_t(time_point_cast<system_clock::duration>(wholeSeconds));
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr)
    throw std::out_of_range("toLocal: the instant has no local calendar date");

  return LocalDateTime{tm.tm_year + 1900,
                       tm.tm_mon + 1,
                       tm.tm_mday,
                       tm.tm_hour,
                       tm.tm_min,
                       tm.tm_sec,
                       static_cast<int>(micros.count())};
}

std::string TimeExtension::formatLocal(DateTime instant) {
  const LocalDateTime l = toLocal(instant);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%06d", l.year, l.month, l.day,
                l.hour, l.minute, l.second, l.microsecond);
  return buffer;
}

}  // namespace Runner::Core::Ultis
