/*
 * Fetches key and value pairs over HTTP on worker jobs and serves them as text. A fetch fills
 * fetched_; the getters read active_, which changes only when fetchAndActivateAsync() copies the
 * fetched values across. The state shared between callers and workers is guarded by mutex_. Tasks
 * report completion, not success; the outcome is in info().
 */
#include "services/remote_config/HttpRemoteConfig.h"

#include <spdlog/spdlog.h>

#include "engine/json/JsonReader.h"
#include "engine/net/HttpUrl.h"

namespace Runner::Services {

namespace {
constexpr std::chrono::seconds kDefaultCacheExpiration{12 * 3600};
constexpr std::chrono::seconds kDefaultThrottle{60};
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
}  // namespace

HttpRemoteConfig::HttpRemoteConfig(RemoteConfigSettings settings, engine::net::HttpStart http,
                                   Clock clock)
    : settings_(std::move(settings)), http_(std::move(http)), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
}

HttpRemoteConfig::~HttpRemoteConfig() = default;

// The continuation runs on the worker, so it must not assume the caller's thread. Being disabled
// takes precedence over a malformed address, and an empty address counts as available.
void HttpRemoteConfig::checkDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  // The job works on its own copy of the settings and needs nothing from this object.
  const RemoteConfigSettings settings = settings_;
  workers_.run([settings, continuation = std::move(continuation)] {
    DependencyStatus status = DependencyStatus::Available;
    std::string error;
    if (!settings.enabled)
      status = DependencyStatus::UnavailableDisabled;
    else if (!settings.url.empty() && !engine::net::parseHttpUrl(settings.url, error))
      status = DependencyStatus::UnavailableInvalid;
    if (continuation) continuation(status);
  });
}

// Checks run in a fixed order: address, throttling, cache, then the request. A throttled call
// therefore reports failure even when the cached values are young. The early exits return a task
// that is already complete.
std::shared_ptr<FetchTask> HttpRemoteConfig::fetchAsync(std::chrono::seconds cacheExpiration) {
  auto task = std::make_shared<FetchTask>();
  const auto now = clock_();
  {
    std::unique_lock lock(mutex_);
    if (settings_.url.empty() || !http_) {
      if (!loggedNoAddress_) {
        loggedNoAddress_ = true;
        spdlog::debug(
            "ZUM Remote config: no address configured; the built-in values stay in force");
      }
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Error;
      lock.unlock();
      // Completed after unlocking, since a continuation may take mutex_ itself, as the one in
      // fetchAndActivateAsync() does; running it under the lock could deadlock.
      task->complete();
      return task;
    }
    if (now < info_.throttledEndTime) {
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      lock.unlock();
      task->complete();
      return task;
    }
    // With an expiration of 12 hours, an answer 11 hours old is reused and one exactly 12 hours
    // old is fetched again. A zero expiration makes any past answer too old.
    if (lastSuccess_ && now - *lastSuccess_ < cacheExpiration) {
      // Young enough: the cached values answer.
      info_.lastFetchStatus = LastFetchStatus::Success;
      lock.unlock();
      task->complete();
      return task;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    ++requests_;
  }
  engine::net::HttpRequest call;
  call.url = settings_.url;
  call.headers = {{"Accept", "application/json"}};
  // Whole milliseconds: 2.5 seconds become 2500.
  call.deadline = std::chrono::milliseconds(long(settings_.timeoutSeconds * 1000));
  call.maxResponseBytes = kMaxAnswerBytes;
  // The job blocks on the answer and uses this object until it ends. The result is stored before
  // the task completes, so whoever was waiting finds info() up to date.
  workers_.run([this, call, task] {
    auto answer = http_(call).get();
    finishFetch(answer);
    task->complete();
  });
  return task;
}

// The caller must hold mutex_. Values fetched earlier are left alone.
void HttpRemoteConfig::failFetch(FetchFailureReason reason) {
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = reason;
}

// Runs on the worker, so clock_ is called from there as well as from callers of fetchAsync().
// Failures return before fetched_ and lastSuccess_ are touched, which keeps the previous good
// answer and its age.
void HttpRemoteConfig::finishFetch(const engine::net::HttpResponse& answer) {
  const auto now = clock_();
  const std::string where = engine::net::shownHttpUrl(settings_.url);
  if (!answer.ok()) {
    spdlog::warn("ZUM Remote config: {}", answer.error);
    std::lock_guard lock(mutex_);
    failFetch(FetchFailureReason::Error);
    return;
  }
  // Handled ahead of the other HTTP failures because it also opens a waiting period. A server that
  // asks for 120 seconds gets 120; one that names no time gets kDefaultThrottle.
  if (answer.status == 429) {
    const auto retryAfter = answer.retryAfterSeconds();
    const auto wait = retryAfter ? std::chrono::seconds(*retryAfter) : kDefaultThrottle;
    std::lock_guard lock(mutex_);
    failFetch(FetchFailureReason::Throttled);
    info_.throttledEndTime = now + wait;
    return;
  }
  if (!answer.success()) {
    spdlog::warn("ZUM Remote config: {} answered HTTP {}", where, answer.status);
    std::lock_guard lock(mutex_);
    failFetch(FetchFailureReason::Error);
    return;
  }
  std::string error;
  // Parsed before the lock is taken, so readers are not held up by a large answer.
  auto values = parseValues(answer.body, error);
  std::lock_guard lock(mutex_);
  if (!values) {
    spdlog::warn("ZUM Remote config: {}", error);
    failFetch(FetchFailureReason::Error);
    return;
  }
  // The new set replaces the old one whole; a key missing from this answer is gone after the next
  // activation.
  fetched_ = std::move(*values);
  hasFetched_ = true;
  lastSuccess_ = now;
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.fetchTime = now;
}

std::shared_ptr<FetchTask> HttpRemoteConfig::fetchAndActivateAsync() {
  auto task = fetchAsync(kDefaultCacheExpiration);
  // Activation needs nothing but the fetched values: put them in force once the fetch is done.
  auto activated = std::make_shared<FetchTask>();
  // This runs after a failed fetch too. Values from an earlier success are then activated again,
  // and if there has been none, active_ stays as it is.
  task->continueWith([this, activated] {
    {
      std::lock_guard lock(mutex_);
      if (hasFetched_) active_ = fetched_;
    }
    activated->complete();
  });
  return activated;
}

ConfigInfo HttpRemoteConfig::info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

// An unknown key gives an empty text, the same as a key whose value is empty. The result is a
// copy, because an activation may replace the map once the lock is released.
std::string HttpRemoteConfig::getString(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

bool HttpRemoteConfig::getBool(std::string_view key) const {
  return remoteTextAsBool(getString(key));
}

int HttpRemoteConfig::requestCount() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Turns an answer into a flat map of texts, or returns none with the reason in error.
std::optional<std::map<std::string, std::string, std::less<>>> HttpRemoteConfig::parseValues(
    std::string_view body, std::string& error) {
  nlohmann::json read;
  try {
    read = engine::readJson(body, "remote configuration answer", {8, kMaxAnswerBytes});
  } catch (const engine::InputError& e) {
    error = e.what();
    return std::nullopt;
  }
  const nlohmann::json* doc = &read;
  // The pairs may sit at the top or under "entries": {"a":1} and {"entries":{"a":1}} give the same
  // map.
  if (doc->is_object() && doc->contains("entries")) doc = &(*doc)["entries"];
  if (!doc->is_object()) {
    error = "remote configuration answer: expected a JSON object of keys and values";
    return std::nullopt;
  }
  std::map<std::string, std::string, std::less<>> out;
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    const auto& v = *it;
    // Values are normalised to text: true becomes "true" and 2.5 becomes "2.5". Null, a list or a
    // nested object rejects the whole answer, so a partial set never replaces a good one.
    if (v.is_string())
      out[it.key()] = v.get<std::string>();
    else if (v.is_boolean())
      out[it.key()] = v.get<bool>() ? "true" : "false";
    else if (v.is_number())
      out[it.key()] = v.dump();
    else {
      error = "remote configuration answer: key \"" + it.key() +
              "\": expected a text, a number or a boolean";
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace Runner::Services
