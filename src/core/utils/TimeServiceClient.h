#pragma once
#include <chrono>
#include <cstddef>
#include <future>
#include <optional>
#include <string>
#include <string_view>

namespace Runner::Core::Ultis {

struct TimeServiceSettings {
  // Where the time service lives: "http://host[:port][/prefix]", "https://..." or a bare
  // "host[:port]" (plain http). Empty means no time service is configured.
  std::string baseUrl;
  // Applies to connecting and to waiting for the answer.
  std::chrono::milliseconds timeout{5000};
};

// Exactly one of the two is meaningful: on a failure `body` is empty and `error` says why;
// otherwise `error` is empty and `body` is the answer as received (possibly empty).
struct TimeServiceResult {
  std::string body;
  std::string error;

  bool ok() const { return error.empty(); }
};

// The service's answer read as a time: `unixSeconds` on success, otherwise `error`.
struct CurrentTimeAnswer {
  std::optional<double> unixSeconds;
  std::string error;
};

// One GET of the network time service. Holds only its settings; safe to copy.
class TimeServiceClient {
 public:
  static constexpr std::string_view kPath = "/TimeAPI/GetCurrentTime";
  // Member of the answer holding the Unix time in seconds (the service spells it so).
  static constexpr std::string_view kTimeMember = "CuurentTime";
  // Answers larger than this are refused; a time answer is a few dozen bytes.
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

  explicit TimeServiceClient(TimeServiceSettings settings);

  const TimeServiceSettings& settings() const { return settings_; }

  // Performs the request on the calling thread; returns within about twice the time-out
  // (connecting, then waiting for the answer). Never throws.
  TimeServiceResult request() const;

  // The same request on a worker thread of its own, which touches nothing but copies of the
  // settings. Poll the future with wait_for(0s) each frame. Dropping the future does not
  // block; the worker ends on its own within the time-out. A configuration error gives an
  // already-ready future. Never throws.
  std::future<TimeServiceResult> requestAsync() const;

  // Reads the Unix time from a body of the form {"CuurentTime": 1700000000.5}. A body that is
  // not a JSON object, lacks the member, holds a non-number or a time outside what
  // TimeExtension::UnixTimeStampToDateTime accepts gives an error. Never throws.
  static CurrentTimeAnswer parseCurrentTime(std::string_view body);

 private:
  TimeServiceSettings settings_;
};

}  // namespace Runner::Core::Ultis
