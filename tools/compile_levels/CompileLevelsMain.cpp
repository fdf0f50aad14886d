// Compiles every level description of levels/ ("Level N.json") into the scene of the same
// name in content/scenes/. With --check it writes nothing and fails when a committed scene is
// not what its description gives (the test suite runs it so).
#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "LevelCompiler.h"
#include "engine/json/JsonReader.h"

namespace fs = std::filesystem;

namespace {
// Reads in binary so that no line ending is converted and the comparison with the compiled text is
// byte for byte. A file that cannot be opened gives an empty string, which no compiled scene
// equals.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Compiles the level descriptions into the level scenes."};
  std::string levelsDir, contentDir;
  bool check = false;
  app.add_option("--levels", levelsDir, "Folder of level descriptions")->required();
  app.add_option("--content", contentDir, "Content folder (templates/Level.json, scenes/)")
      ->required();
  app.add_flag("--check", check, "Write nothing; fail when a scene is out of date");
  // The macro returns from main itself on a bad option or on --help, so nothing below runs without
  // both folders.
  CLI11_PARSE(app, argc, argv);

  int errors = 0, stale = 0, written = 0, count = 0;
  try {
    const auto frame =
        engine::readJsonFile((fs::path(contentDir) / "templates/Level.json").string());
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(levelsDir))
      if (e.path().extension() == ".json") files.push_back(e.path());
    // The order of a directory listing is unspecified; sorting keeps the messages in the same
    // order on every machine.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
      ++count;
      // The inner try keeps one malformed description from stopping the others: it is counted and
      // the loop goes on. Failures before the loop, such as an unreadable template, reach the
      // outer catch and end the run.
      try {
        const auto description = engine::readJsonFile(f.string());
        const auto text = levels::sceneText(levels::compileLevel(description, f.string(), frame));
        const fs::path scene = fs::path(contentDir) / "scenes" / f.filename();
        // A scene that already matches is not rewritten, and a missing one counts as out of date.
        if (fs::exists(scene) && readAll(scene) == text) continue;
        if (check) {
          std::cerr << scene.string() << ": out of date with " << f.string()
                    << " (run compile_levels)\n";
          ++stale;
        } else {
          std::ofstream(scene, std::ios::binary) << text;
          ++written;
        }
      } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        ++errors;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  // An empty folder is a failure, so a check pointed at the wrong place cannot pass.
  if (count == 0) {
    std::cerr << levelsDir << ": no level descriptions\n";
    return 1;
  }
  std::cout << count << " level descriptions, " << written << " scenes written, " << stale
            << " out of date, " << errors << " with errors\n";
  return errors + stale > 0 ? 1 : 0;
}
