#pragma once
#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Runner::Core {

// A saved instant, used by every cooldown of the meta game.
struct TimeModule {
  std::chrono::system_clock::time_point time{};

  // Stored as UTC text ("2026-12-23T04:05:06.123Z"), readable in the save file.
  nlohmann::json toJson() const;
  static std::optional<TimeModule> fromJson(const nlohmann::json& j);
  static std::string formatUtc(std::chrono::system_clock::time_point t);
  static std::optional<std::chrono::system_clock::time_point> parseUtc(const std::string& s);
};

}  // namespace Runner::Core
