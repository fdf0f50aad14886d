// Loads "Level 1" to "Level N" the way the game does and checks that each can be won: it loads
// with every reference resolved, its endgame area is there and reachable, an open lane runs all
// the way at the running speed (moving hazards' swept strips count as closed, so an open lane
// beside them is the window they leave), and its enemies fall to the best gates on offer. One
// profile line per level shows the ramp (docs/levels.md holds the table).
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SaveDatabase.h"
#include "game_types/GameBootstrap.h"
#include "levels/TrackSurvey.h"
#include "messaging/Variable.h"

namespace {

const char* finaleOf(int displayedLevel) {
  switch (displayedLevel % 5) {
    case 0:
      return "princess";
    case 3:
      return "high striker";
    case 4:
      return "treasure";
    default:
      return "boss shell";
  }
}

struct Row {
  int level;
  levels::TrackSurvey s;
  levels::LevelCheck c;
};

std::string profile(const Row& r, bool markdown) {
  int strongest = 0;
  for (auto& e : r.s.enemies) strongest = std::max(strongest, e.power);
  const float length = r.s.brakingZ - r.s.startZ;
  char buf[400];
  if (markdown) {
    std::snprintf(buf, sizeof buf,
                  "| %d | %.0f | %.1f | %d (%d moving) | %zu (up to %d) | %zu | %d | %.2f | %s | "
                  "%d | %d | %s |",
                  r.level, length, r.s.speed, r.s.hazardCount(), r.s.movingHazards,
                  r.s.enemies.size(), strongest, r.s.gates.size(), r.c.bestAttack, r.c.narrowest,
                  finaleOf(r.level), r.s.gold, r.s.keys, r.level % 5 == 0 ? "bonus" : "");
  } else {
    std::snprintf(buf, sizeof buf,
                  "Level %2d  length %4.0f m  speed %4.1f  hazards %2d (%d moving)  enemies %zu "
                  "(up to %3d)  gates %2zu  best attack %4d  narrowest %.2f m  finale %-12s  gold "
                  "%2d  keys %d%s",
                  r.level, length, r.s.speed, r.s.hazardCount(), r.s.movingHazards,
                  r.s.enemies.size(), strongest, r.s.gates.size(), r.c.bestAttack, r.c.narrowest,
                  finaleOf(r.level), r.s.gold, r.s.keys, r.level % 5 == 0 ? "  bonus" : "");
  }
  return buf;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks that every level of the campaign can be won."};
  std::string contentDir = GAME_CONTENT_DIR;
  int count = 30;
  bool markdown = false;
  app.add_option("--content", contentDir, "Content folder")->capture_default_str();
  app.add_option("--levels", count, "Check \"Level 1\" to \"Level N\"")->capture_default_str();
  app.add_flag("--markdown", markdown, "Print the profiles as a Markdown table");
  CLI11_PARSE(app, argc, argv);
  spdlog::set_level(spdlog::level::off);

  if (markdown)
    std::cout << "| Level | Length (m) | Speed (m/s) | Hazards | Enemies | Gates | Best attack "
                 "| Narrowest lane (m) | Finale | Gold | Keys | |\n"
                 "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  int failed = 0;
  for (int n = 1; n <= count; ++n) {
    const std::string name = "Level " + std::to_string(n);
    Row row{n, {}, {}};
    try {
      engine::Engine engine;
      engine::Engine::Scope scope(engine);
      GameBootstrap how;
      how.contentDir = contentDir;
      how.save = engine::SaveDatabase::openInMemory();
      bootstrapGame(engine, how);
      if (auto v = engine.assets().get<IntVariable>("Real level")) v->SetValue(n);
      if (auto v = engine.assets().get<IntVariable>("Displayed level")) v->SetValue(n);
      auto* scene = engine.scenes().loadScene(name);
      if (!scene) throw std::runtime_error("the scene does not load");
      engine.step(1.f / 60.f);
      row.s = levels::TrackSurvey::of(*scene);
      row.c = levels::checkLevel(row.s);
    } catch (const std::exception& e) {
      row.c.passable = false;
      row.c.faults.push_back(e.what());
    }
    std::cout << profile(row, markdown) << "\n";
    for (auto& f : row.c.faults) std::cerr << name << ": " << f << "\n";
    if (!row.c.faults.empty()) ++failed;
  }
  if (failed) {
    std::cerr << failed << " of " << count << " levels cannot be won\n";
    return 1;
  }
  if (!markdown) std::cout << "all " << count << " levels can be won\n";
  return 0;
}
