/*
 * Runs engine::validateContent over the shipped content, a fixture folder with known faults, and
 * small folders written on the spot. The call takes only a path, so each test first creates an
 * engine and registers the game types on it. Reports come back as plain strings that are matched
 * by their text, so rewording a message in the validator means changing the expectations here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ContentTestSupport.h"
#include "engine/core/Content.h"

using namespace content_test;

TEST(ContentValidation, ShippedContentHasNoErrors) {
  engine::Engine engine;
  registerGameTypes(engine.types());
  const auto errors = engine::validateContent(contentRoot());
  EXPECT_TRUE(errors.empty()) << joined(errors);
  // The engine was never passed to validateContent, so this checks that the content it read ended
  // up in this engine.
  EXPECT_TRUE(engine.assets().has("Game Config"));
}

TEST(ContentValidation, EachFaultIsReportedWithItsFileObjectAndField) {
  engine::Engine engine;
  registerGameTypes(engine.types());
  const auto errors = engine::validateContent(fixture("broken"));

  struct Fault {
    const char* file;
    const char* object;
    const char* field;
    const char* problem;
  };
  const Fault faults[] = {
      {"assets/variables.json", "Bad level", "value", "expected a whole number, got text"},
      {"scenes/Wrong type.json", "Managers", "GameManager.CurrentLevel",
       "asset \"Tutorial shown\" is a BoolVariable"},
      {"scenes/Missing asset.json", "Managers/Loader", "SceneManager._currentRealLevel",
       "no asset named \"No such level\""},
      {"scenes/Misspelt field.json", "Managers", "GameManager.CurentLevel", "unknown field"},
  };
  for (const auto& f : faults) {
    const std::string where =
        std::string(f.file) + ": object \"" + f.object + "\", field \"" + f.field + "\": ";
    bool found = false;
    // Place and problem must stand in the same report; two reports that each hold one half don't
    // count.
    for (auto& e : errors)
      found |= e.find(where) != std::string::npos && e.find(f.problem) != std::string::npos;
    EXPECT_TRUE(found) << "no report of " << where << f.problem << "\nreported:\n"
                       << joined(errors);
  }
  // Each fault was found above, so an equal count means no extra reports, such as a second
  // complaint that follows from the first.
  EXPECT_EQ(errors.size(), std::size(faults)) << joined(errors);
}

namespace {
// A content folder of its own for one case, gone afterwards.
struct ScratchContent {
  // The cases of one process share this path in turn, so each object must be destroyed before the
  // next one writes.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("validator-" + std::to_string(::getpid()));
  ScratchContent() { std::filesystem::remove_all(root); }
  ~ScratchContent() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // validation reads it.
    std::ofstream(root / relative) << text;
  }
};

// Nests by loops rather than recursion, so 100,000 levels cost no stack here. One level gives
// {"name": "n", "children": [{}]}.
std::string deepChain(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
  s += "{}";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s;
}
}  // namespace

// Each case carries a single fault and is expected to yield exactly one report, even where the
// input is nested far beyond the limit. Finishing at all is part of the check, since the depth has
// to be refused before it exhausts the stack.
TEST(ContentValidation, HostileFoldersAreReportedWithTheFileThatBreaksThem) {
  const std::string home = R"({"objects": []})";
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string file;
    std::string problem;
  } cases[] = {
      {"no scenes at all",
       {{"assets/a.json", R"({"assets": [{"type": "IntVariable", "name": "n"}]})"}},
       "scenes",
       "no scenes folder"},
      {"no start scene", {{"scenes/Level 1.json", home}}, "scenes/Home.json", "missing"},
      {"a number no double holds",
       {{"scenes/Home.json", home},
        {"assets/a.json", R"({"assets": [{"type": "IntVariable", "name": "n", "value": 1e999}]})"}},
       "assets/a.json",
       "number overflow"},
      {"an asset value nested 100,000 deep",
       {{"scenes/Home.json", home},
        {"assets/a.json", R"({"assets": [{"type": "IntVariable", "name": "n", "value": )" +
                              std::string(100000, '[') + std::string(100000, ']') + "}]}"}},
       "assets/a.json",
       "nest deeper than 256 levels"},
      {"a tree 100,000 deep",
       {{"scenes/Home.json", R"({"objects": [)" + deepChain(100000) + "]}"}},
       "scenes/Home.json",
       "nest deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    ScratchContent folder;
    for (const auto& [path, text] : c.files) folder.write(path, text);
    engine::Engine engine;
    registerGameTypes(engine.types());
    const auto errors = engine::validateContent(folder.root, {"Home"});
    // An ASSERT, because errors[0] is read right after it.
    ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << joined(errors);
    // rfind with position 0 can match only at the start, so the report must begin with the full
    // path of the file.
    EXPECT_EQ(errors[0].rfind((folder.root / c.file).string(), 0), 0u)
        << c.what << ": " << errors[0];
    EXPECT_NE(errors[0].find(c.problem), std::string::npos) << c.what << ": " << errors[0];
  }
}
