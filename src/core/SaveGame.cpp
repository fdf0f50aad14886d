/*
 * Keeps one database with two stores on top of it per running engine, and passes the typed save
 * and load calls on to the key-value store. Store() and Preferences() open the default file on
 * first use, so a caller needs no explicit open. Open() swaps all three objects together, and
 * Close() is the same swap with no database.
 */
#include "core/SaveGame.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SavePaths.h"
#include "engine/storage/SaveStore.h"

namespace Runner::Core {
namespace {
// Members are destroyed in reverse order, so both stores go before this reference to the database
// is released.
struct Stores {
  std::shared_ptr<engine::SaveDatabase> db;
  std::unique_ptr<engine::SaveStore> store;
  std::unique_ptr<engine::PreferencesStore> prefs;
};
// One per engine, in its service slot; it closes with the engine, after the scenes.
Stores& stores() { return engine::Engine::get().service<Stores>(); }
}  // namespace

void SaveGame::Open(std::shared_ptr<engine::SaveDatabase> db) {
  auto& s = stores();
  s.prefs.reset();  // flushes what was pending on the old file
  s.store.reset();
  s.db = std::move(db);
  // With a null database both stores stay null, which is the closed state that IsOpen() reports.
  if (s.db) {
    s.store = std::make_unique<engine::SaveStore>(s.db);
    s.prefs = std::make_unique<engine::PreferencesStore>(s.db);
  }
}

void SaveGame::OpenDefault(const std::filesystem::path& saveDir) {
  if (!IsOpen()) Open(engine::SaveDatabase::open(engine::SavePaths::saveFile(saveDir)));
}

void SaveGame::Close() { Open(nullptr); }
bool SaveGame::IsOpen() { return stores().db != nullptr; }

engine::SaveStore& SaveGame::Store() {
  OpenDefault();
  // The reference lasts until the next Open() or Close(), which destroys the store; fetch it again
  // rather than keeping it.
  return *stores().store;
}

engine::PreferencesStore& SaveGame::Preferences() {
  OpenDefault();
  return *stores().prefs;
}

void SaveGame::Save(std::string_view key, bool v) { Store().saveBool(key, v); }
void SaveGame::Save(std::string_view key, int v) { Store().saveInt(key, v); }
void SaveGame::Save(std::string_view key, float v) { Store().saveFloat(key, v); }
// Text literals arrive through the const char* overload in the header; without it they would
// convert to bool.
void SaveGame::Save(std::string_view key, const std::string& v) { Store().saveText(key, v); }
void SaveGame::SaveRecord(std::string_view key, const nlohmann::json& v) {
  Store().saveRecord(key, v);
}
bool SaveGame::Load(std::string_view key, bool def) { return Store().loadBool(key, def); }
int SaveGame::Load(std::string_view key, int def) { return Store().loadInt(key, def); }
float SaveGame::Load(std::string_view key, float def) { return Store().loadFloat(key, def); }
std::string SaveGame::Load(std::string_view key, const std::string& def) {
  return Store().loadText(key, def);
}
std::optional<nlohmann::json> SaveGame::LoadRecord(std::string_view key) {
  return Store().loadRecord(key);
}
bool SaveGame::HasKey(std::string_view key) { return Store().hasKey(key); }

}  // namespace Runner::Core
