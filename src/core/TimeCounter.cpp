/*
 * Tells the current time from the device clock until a network answer arrives, then from that
 * answer plus the frame time counted since. TryGetRealTime() repeats requests through GetNetTime()
 * until one answer parses, then sets the base, the count and the flag that GetCurrentTime() reads.
 * The count and the device clock belong to the engine, not to the component.
 */
#include "core/TimeCounter.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

#include "core/utils/TimeExtension.h"

namespace Runner::Core {

namespace {
struct Clocks {
  double counterTimeValue = 0.0;
  std::function<TimeCounter::DateTime()> deviceClock = [] {
    return std::chrono::system_clock::now();
  };
};
Clocks& clocks() { return engine::Engine::get().service<Clocks>(); }
}  // namespace

double& TimeCounter::CounterTimeValue() { return clocks().counterTimeValue; }
std::function<TimeCounter::DateTime()>& TimeCounter::deviceClock() { return clocks().deviceClock; }

void TimeCounter::awake() {
  PersistentSingleton::awake();
  // A copy that lost to the registered instance stops here, else it would reset the count that the
  // live clock depends on.
  if (!isRegisteredInstance()) return;
  firstTime = deviceClock()();
  CounterTimeValue() = 0.0;
  // The game keeps running in the background; our desktop loop never stops on its own.
}

void TimeCounter::update() { CounterTimeValue() += engine::Engine::get().time().deltaTime(); }

bool TimeCounter::GetCurrentTime(DateTime& time) const {
  if (!getRealTime) {
    time = deviceClock()();
    return false;
  }
  // The count is in fractional seconds, so it is cast to the clock's own tick: a base of 12:00:00
  // and a count of 90.5 give 12:01:30.5.
  time = firstTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(CounterTimeValue()));
  return true;
}

Ultis::TimeServiceSettings TimeCounter::settings() const {
  Ultis::TimeServiceSettings s;
  s.baseUrl = timeServiceUrl;
  // A variable that is set but empty still replaces the configured address.
  if (const char* env = std::getenv("GAME_TIME_SERVICE_URL")) s.baseUrl = env;
  return s;
}

engine::Coroutine TimeCounter::TryGetRealTime() {
  for (;;) {
    // The wait comes before the request, so the first attempt also starts after 6000 / 1000 = 6
    // seconds.
    co_await engine::WaitForSecondsRealtime{float(retryDelay_.count()) / 1000.f};
    bool taken = false;
    // Arguments are bound to locals first: GCC 12 destroys temporaries of a co_await twice.
    auto service = settings();
    // Captures by reference are valid because these locals live in the coroutine's frame until
    // GetNetTime() has finished.
    std::function<void(const std::string&, const std::string&)> onAnswer =
        [&](const std::string& body, const std::string& error) {
          if (!error.empty()) {
            spdlog::debug("ZUM time service: {}", error);
            return;
          }
          auto answer = Ultis::TimeServiceClient::parseCurrentTime(body);
          if (!answer.unixSeconds) {
            spdlog::warn("ZUM time service answer not understood: {}", answer.error);
            return;
          }
          getRealTime = true;
          firstTime = Ultis::TimeExtension::UnixTimeStampToDateTime(*answer.unixSeconds);
          // The count restarts with the new base; otherwise the seconds counted before the answer
          // would be added to it.
          CounterTimeValue() = 0.0;
          taken = true;
        };
    co_await TimeExtension::GetNetTime(service, onAnswer);
    if (taken) co_return;
  }
}

engine::Coroutine TimeExtension::GetNetTime(
    Ultis::TimeServiceSettings settings,
    std::function<void(const std::string&, const std::string&)> callback) {
  Ultis::TimeServiceClient client(std::move(settings));
  auto future = client.requestAsync();
  // The request runs on a worker; the sequence looks at it once a frame.
  co_await engine::WaitUntil{
      [&future] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
  // The future is ready by now, so get() does not block the frame.
  auto result = future.get();
  callback(result.body, result.error);
}

}  // namespace Runner::Core
