#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "core/Singletons.h"
#include "core/utils/TimeServiceClient.h"

namespace Runner::Core {

// The wall clock of the meta game's cooldowns: the device clock, or a network time taken
// once and advanced by the frames since.
class TimeCounter : public OrbitEngine::Core::PersistentSingleton<TimeCounter> {
 public:
  using DateTime = std::chrono::system_clock::time_point;
  DateTime firstTime{};
  bool getRealTime = false;
  // Seconds counted since the base, advanced every frame by the scaled frame time (one count
  // per engine, 0 at start).
  static double& CounterTimeValue();
  DateTime lasTimeAFK{};
  // Where the time service lives; the environment variable GAME_TIME_SERVICE_URL overrides it.
  std::string timeServiceUrl;

  // The current time; true when it comes from the network.
  bool GetCurrentTime(DateTime& time) const;
  // Keeps trying to take the network time, every 6 s, for as long as the game runs.
  engine::Coroutine TryGetRealTime();

  // The device clock of the running engine; tests replace it.
  static std::function<DateTime()>& deviceClock();

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "timeServiceUrl", timeServiceUrl);
  }
  void awake() override;
  void update() override;

 private:
  Ultis::TimeServiceSettings settings() const;
  std::chrono::milliseconds retryDelay_{6000};
  friend struct TimeCounterTestAccess;
};

// The network time source.
struct TimeExtension {
  // One request to the time service; calls back with (body, error), one of them empty.
  static engine::Coroutine GetNetTime(
      Ultis::TimeServiceSettings settings,
      std::function<void(const std::string&, const std::string&)> callback);
};

}  // namespace Runner::Core
