/*
 * Pins down which folder holds the save, first through resolveDir() with hand-made sources and
 * then through saveDir() and saveFile(), which also consult the process environment.
 */
#include "engine/storage/SavePaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::SavePaths;
using Sources = SavePaths::Sources;

struct PathCase {
  const char* name;
  Sources sources;
  std::filesystem::path expected;
};

TEST(SavePaths, TheCommandLineBeatsTheEnvironmentWhichBeatsXdg) {
  // Each row drops the strongest source of the row before it, so the next one has to win. XDG and
  // HOME results gain a subfolder, while the flag and GAME_SAVE_DIR are used as given.
  const std::vector<PathCase> cases{
      {"flag first", {"/flag", "/env", "/xdg", "/home/u"}, "/flag"},
      {"then GAME_SAVE_DIR", {std::nullopt, "/env", "/xdg", "/home/u"}, "/env"},
      {"then XDG_DATA_HOME", {std::nullopt, std::nullopt, "/xdg", "/home/u"}, "/xdg/power-runner"},
      {"then HOME",
       {std::nullopt, std::nullopt, std::nullopt, "/home/u"},
       "/home/u/.local/share/power-runner"},
      {"relative XDG is ignored",
       {std::nullopt, std::nullopt, "rel/xdg", "/home/u"},
       "/home/u/.local/share/power-runner"},
      {"empty values are ignored",
       {std::filesystem::path(), "", std::nullopt, "/home/u"},
       "/home/u/.local/share/power-runner"},
      {"nothing at all", {}, "power-runner"},
  };
  for (const auto& c : cases) EXPECT_EQ(SavePaths::resolveDir(c.sources), c.expected) << c.name;
}

TEST(SavePaths, AGivenFolderComesBeforeTheEnvironment) {
  const char* before = std::getenv("GAME_SAVE_DIR");
  // Copied because the setenv() below may invalidate the pointer getenv() returned.
  const std::optional<std::string> env = before ? std::optional<std::string>(before) : std::nullopt;
  ::setenv("GAME_SAVE_DIR", "/tmp/from-env", 1);
  EXPECT_EQ(SavePaths::saveFile("/tmp/from-flag"), std::filesystem::path("/tmp/from-flag/save.db"));
  EXPECT_TRUE(SavePaths::saveDir("relative/dir").is_absolute());
  EXPECT_EQ(SavePaths::saveFile(), std::filesystem::path("/tmp/from-env/save.db"));
  // An unset variable must be unset again; an empty string would not be the same state.
  if (env)
    ::setenv("GAME_SAVE_DIR", env->c_str(), 1);
  else
    ::unsetenv("GAME_SAVE_DIR");
}

}  // namespace
