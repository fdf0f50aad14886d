#pragma once
#include <chrono>
#include <cstddef>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"

namespace Runner::Core::Ultis {

struct TimeServiceSettings {
  // Where the time service lives: "http://host[:port][/prefix]", "https://..." or a bare
  // "host[:port]" (plain http). Empty means no time service is configured.
  std::string baseUrl;
  // The whole request: connecting, sending, the answer's headers and body.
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

// A request on its way: poll wait_for(0s) each frame, then get() once it is ready. It is
// ready by the time-out at the latest. Dropping it never waits.
class PendingTimeAnswer {
 public:
  PendingTimeAnswer(std::future<engine::net::HttpResponse> answer, std::string url)
      : answer_(std::move(answer)), url_(std::move(url)) {}
  explicit PendingTimeAnswer(TimeServiceResult ready);
  template <class Rep, class Period>
  std::future_status wait_for(const std::chrono::duration<Rep, Period>& d) const {
    return ready_ ? std::future_status::ready : answer_.wait_for(d);
  }
  TimeServiceResult get();

 private:
  std::future<engine::net::HttpResponse> answer_;
  std::string url_;
  std::optional<TimeServiceResult> ready_;
};

// One GET of the network time service through the engine's HTTP client. Holds only its
// settings; safe to copy.
class TimeServiceClient {
 public:
  static constexpr std::string_view kPath = "/TimeAPI/GetCurrentTime";
  // Member of the answer holding the Unix time in seconds (the service spells it so).
  static constexpr std::string_view kTimeMember = "CuurentTime";
  // Answers larger than this are refused; a time answer is a few dozen bytes.
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

  explicit TimeServiceClient(TimeServiceSettings settings);

  const TimeServiceSettings& settings() const { return settings_; }

  // Performs the request and waits for it; returns within the time-out (connecting, sending,
  // headers and body together). Never throws.
  TimeServiceResult request() const;

  // The same request on a worker thread of its own, which touches nothing but copies of the
  // settings. A configuration error gives an answer that is ready at once. Never throws.
  PendingTimeAnswer requestAsync() const;

  // Reads the Unix time from a body of the form {"CuurentTime": 1700000000.5}. A body that is
  // not a JSON object, lacks the member, holds a non-number or a time outside what
  // TimeExtension::UnixTimeStampToDateTime accepts gives an error. Never throws.
  static CurrentTimeAnswer parseCurrentTime(std::string_view body);

 private:
  TimeServiceSettings settings_;
};

}  // namespace Runner::Core::Ultis
