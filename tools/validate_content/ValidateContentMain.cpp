// Checks a content folder the way the game reads it: every asset, template and scene is
// parsed and built, and every fault is listed with its file, object and field.
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "game_types/GameTypes.h"

namespace fs = std::filesystem;

namespace {
// The game always brings up this scene (its persistent managers) first.
constexpr const char* kStartScene = "Home";

std::string plural(size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks every asset, template and scene file of the game's content."};
  std::string contentDir = GAME_CONTENT_DIR;
  bool verbose = false;
  app.add_option("--content", contentDir,
                 "Content folder to check (holds assets/, templates/, scenes/)")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  app.add_flag("-v,--verbose", verbose, "Also show the engine's own log lines");
  CLI11_PARSE(app, argc, argv);

  // The engine logs each fault too; the list below already has every one of them.
  spdlog::set_level(verbose ? spdlog::level::info : spdlog::level::off);

  const fs::path root(contentDir);
  std::vector<std::string> errors;
  size_t assets = 0, templates = 0, scenes = 0;
  try {
    engine::Engine engine;
    registerGameTypes(engine.types());
    errors = engine::validateContent(root, {kStartScene});
    assets = engine.assets().names().size();
    templates = engine.assets().templateNames().size();
    scenes = engine::JsonSceneSource(root / "scenes").sceneNames().size();
  } catch (const std::exception& e) {
    errors.push_back(root.string() + ": validation stopped: " + e.what());
  }
  // An empty or mistyped folder has nothing to fault; it is still not valid content.
  if (errors.empty() && assets + templates + scenes == 0)
    errors.push_back(root.string() + ": no assets, templates or scenes found");

  if (!errors.empty()) {
    for (auto& e : errors) std::cerr << e << "\n";
    std::cerr << plural(errors.size(), "content error") << " in " << root.string() << "\n";
    return 1;
  }
  std::cout << "content OK: " << plural(assets, "asset") << ", " << plural(templates, "template")
            << ", " << plural(scenes, "scene") << " in " << root.string() << "\n";
  return 0;
}
