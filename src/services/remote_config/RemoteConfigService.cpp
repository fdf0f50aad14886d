/*
 * Gives a fetch its completion handshake, and turns dependency states into text and text into
 * booleans. continueWith and complete meet under one mutex, so whichever comes second runs the
 * continuation.
 */
#include "services/remote_config/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Runner::Services {

const char* toString(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
  }
  return "Unknown";
}

bool FetchTask::isCompleted() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

void FetchTask::continueWith(std::function<void()> then) {
  {
    std::lock_guard lock(mutex_);
    if (!completed_) {
      // One slot holds the continuation: a later call made before completion replaces it.
      then_ = std::move(then);
      return;
    }
  }
  if (then) then();
}

void FetchTask::complete() {
  std::function<void()> then;
  {
    std::lock_guard lock(mutex_);
    if (completed_) return;
    completed_ = true;
    // Swapped out under the lock but run after it is released, so a continuation may call
    // isCompleted or continueWith without deadlocking on this non-recursive mutex.
    then.swap(then_);
  }
  if (then) then();
}

bool remoteTextAsBool(std::string_view text) {
  std::string t(text);
  std::transform(t.begin(), t.end(), t.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return t == "true" || t == "1" || t == "yes" || t == "on" || t == "t" || t == "y";
}

}  // namespace Runner::Services
