#pragma once
#include <chrono>
#include <string>

namespace Runner::Core::Ultis {

// Calendar fields of an instant in the process's local time zone (TZ).
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class TimeExtension {
 public:
  TimeExtension() = delete;

  // An instant; shown in local time through toLocal / formatLocal.
  using DateTime = std::chrono::system_clock::time_point;

  // Largest |seconds| UnixTimeStampToDateTime accepts (about the year 2255; the clock's
  // nanosecond ticks end in 2262).
  static constexpr double kMaxAbsUnixSeconds = 9.0e9;

  // 1970-01-01 00:00:00 UTC plus `seconds` (fractions kept to the microsecond, rounded).
  // Throws std::out_of_range when seconds is not finite or beyond kMaxAbsUnixSeconds.
  static DateTime UnixTimeStampToDateTime(double seconds);

  // The instant's calendar fields in local time.
  static LocalDateTime toLocal(DateTime instant);

  // "YYYY-MM-DD hh:mm:ss.uuuuuu" in local time.
  static std::string formatLocal(DateTime instant);
};

}  // namespace Runner::Core::Ultis
