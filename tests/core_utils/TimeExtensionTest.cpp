/*
 * Checks the conversion of Unix seconds, held in a double, to a clock instant and on to local
 * calendar fields and text. Each row sets its own time zone through ScopedTimeZone, so the
 * expected fields don't depend on the machine. A second test covers the doubles that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/utils/TimeExtension.h"

using namespace Runner::Core::Ultis;

namespace {

// Puts the process in a given time zone for one test, whatever the machine's is.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    // TZ belongs to the whole process, and tzset makes the C library read the new value.
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    // An unset TZ is kept apart from an empty one, so it is removed again instead of being set to
    // "".
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

}  // namespace

TEST(TimeExtension, UnixSecondsBecomeLocalDateTimes) {
  struct Case {
    const char* tz;
    double seconds;
    LocalDateTime expected;
  };
  // A negative fraction rounds down to the earlier second: -0.25 is second -1 plus 750000
  // microseconds, hence 23:59:59 of the day before.
  const Case cases[] = {
      {"UTC0", 0.0, {1970, 1, 1, 0, 0, 0, 0}},
      {"UTC0", 86400.5, {1970, 1, 2, 0, 0, 0, 500000}},
      {"UTC0", -0.25, {1969, 12, 31, 23, 59, 59, 750000}},
      {"UTC0", 1700000000.125, {2023, 11, 14, 22, 13, 20, 125000}},
      // POSIX zones need no zone database: five and a half hours east, five hours west.
      {"IST-5:30", 0.0, {1970, 1, 1, 5, 30, 0, 0}},
      {"EST5", 86400.5, {1970, 1, 1, 19, 0, 0, 500000}},
  };
  for (const auto& c : cases) {
    ScopedTimeZone zone(c.tz);
    EXPECT_EQ(TimeExtension::toLocal(TimeExtension::UnixTimeStampToDateTime(c.seconds)), c.expected)
        << c.tz << ' ' << c.seconds;
  }

  ScopedTimeZone utc("UTC0");
  const auto instant = TimeExtension::UnixTimeStampToDateTime(86400.5);
  EXPECT_EQ(instant.time_since_epoch(), std::chrono::milliseconds(86'400'500));
  EXPECT_EQ(TimeExtension::formatLocal(instant), "1970-01-02 00:00:00.500000");
}

TEST(TimeExtension, RefusesTimesTheClockCannotHold) {
  // NaN compares false with every bound, and 1e10 seconds is more than a 64-bit count of
  // nanoseconds holds, about 9.22e9.
  for (double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 1e10, -1e10, 1e300}) {
    EXPECT_THROW(TimeExtension::UnixTimeStampToDateTime(bad), std::out_of_range) << bad;
  }
  // The limit itself is still accepted, on both sides of zero.
  EXPECT_NO_THROW(TimeExtension::UnixTimeStampToDateTime(TimeExtension::kMaxAbsUnixSeconds));
  EXPECT_NO_THROW(TimeExtension::UnixTimeStampToDateTime(-TimeExtension::kMaxAbsUnixSeconds));
}
