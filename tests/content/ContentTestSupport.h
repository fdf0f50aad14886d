/*
 * Gives content tests their common ground: the content and fixture paths, an engine with the
 * shipped content mounted, and a save file of the test's own. The game types are registered before
 * the mount, which is handed that registry. Mount errors are kept rather than thrown, so a test
 * has to assert on them itself.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game_types/GameTypes.h"

namespace content_test {

inline std::filesystem::path contentRoot() { return GAME_CONTENT_DIR; }
inline std::filesystem::path fixture(const char* name) {
  return std::filesystem::path(CONTENT_FIXTURES_DIR) / name;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

// An engine that knows every game type, with the shipped content mounted.
struct ShippedContent {
  engine::Engine engine;
  std::vector<std::string> mountErrors;
  ShippedContent() {
    registerGameTypes(engine.types());
    mountErrors = engine.assets().mount(contentRoot(), engine.types());
  }
  template <class T>
  std::shared_ptr<T> asset(const std::string& name) {
    return engine.assets().get<T>(name);
  }
};

// A save file of its own for one test, gone before and after.
struct ScratchSaveFile {
  std::filesystem::path file;
  explicit ScratchSaveFile(const std::string& tag) {
    const char* dir = std::getenv("GAME_SAVE_DIR");
    std::filesystem::path base =
        dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    // The process id keeps test processes that run at once off each other's file: tag "home" in
    // process 42 gives content-home-42.db.
    file = base / ("content-" + tag + "-" + std::to_string(::getpid()) + ".db");
    removeAll();
  }
  ~ScratchSaveFile() { removeAll(); }
  void removeAll() {
    std::error_code ec;
    // A failed removal lands in ec instead of throwing, since the destructor comes through here
    // too.
    for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + ext, ec);
  }
};

}  // namespace content_test
