#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Runner::Services {

// Whether the services can run, as the dependency check reports it.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid };
const char* toString(DependencyStatus s);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  std::chrono::system_clock::time_point throttledEndTime{};
  std::chrono::system_clock::time_point fetchTime{};
};

// A fetch in flight. Completes once, on whichever thread finished the work.
class FetchTask {
 public:
  bool isCompleted() const;
  // Runs `then` when the task completes (at once, on this thread, when it already has).
  void continueWith(std::function<void()> then);
  void complete();

 private:
  mutable std::mutex mutex_;
  bool completed_ = false;
  std::function<void()> then_;
};

// The remote configuration service. Every operation may be called from any thread.
class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  // Checks on a worker thread whether the services can run; the continuation runs there.
  virtual void checkDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  // Fetches the remote values unless the last successful fetch is younger than
  // cacheExpiration. The fetched values are not in force before they are activated.
  virtual std::shared_ptr<FetchTask> fetchAsync(std::chrono::seconds cacheExpiration) = 0;
  // Fetches (with the default cache expiration, 12 hours) and puts the values in force.
  virtual std::shared_ptr<FetchTask> fetchAndActivateAsync() = 0;
  virtual ConfigInfo info() const = 0;
  // A key the service does not have reads as an empty text and false.
  virtual std::string getString(std::string_view key) const = 0;
  virtual bool getBool(std::string_view key) const = 0;
};

// A text read as a boolean the usual way: "true", "1", "yes", "on", "t", "y" (any case) are
// true; everything else, the empty text included, is false.
bool remoteTextAsBool(std::string_view text);

}  // namespace Runner::Services
