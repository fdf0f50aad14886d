#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class SaveDatabase;
class SaveStore;
class PreferencesStore;
}  // namespace engine

namespace Runner::Core {

// The game's save and preferences stores: one database file per engine (so two games in one
// process keep their own progress), opened once per run. Every call works on the running
// engine's stores (engine::Engine::get(); it throws when no engine runs).
class SaveGame {
 public:
  // Uses the given database (tests, tools); none closes.
  static void Open(std::shared_ptr<engine::SaveDatabase> db);
  // Opens the save file of the given folder, else the default one (see engine::SavePaths),
  // unless one is open already.
  static void OpenDefault(const std::filesystem::path& saveDir = {});
  static void Close();
  static bool IsOpen();

  static engine::SaveStore& Store();
  static engine::PreferencesStore& Preferences();

  static void Save(std::string_view key, bool v);
  static void Save(std::string_view key, int v);
  static void Save(std::string_view key, float v);
  static void Save(std::string_view key, const std::string& v);
  static void Save(std::string_view key, const char* v) { Save(key, std::string(v)); }
  static void SaveRecord(std::string_view key, const nlohmann::json& v);
  static bool Load(std::string_view key, bool def);
  static int Load(std::string_view key, int def);
  static float Load(std::string_view key, float def);
  static std::string Load(std::string_view key, const std::string& def);
  static std::string Load(std::string_view key, const char* def) {
    return Load(key, std::string(def));
  }
  static std::optional<nlohmann::json> LoadRecord(std::string_view key);
  static bool HasKey(std::string_view key);
};

}  // namespace Runner::Core
