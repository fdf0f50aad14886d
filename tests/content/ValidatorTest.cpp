#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/core/Content.h"

using namespace content_test;

TEST(ContentValidation, ShippedContentHasNoErrors) {
  engine::Engine engine;
  registerGameTypes(engine.types());
  const auto errors = engine::validateContent(contentRoot());
  EXPECT_TRUE(errors.empty()) << joined(errors);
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
    for (auto& e : errors)
      found |= e.find(where) != std::string::npos && e.find(f.problem) != std::string::npos;
    EXPECT_TRUE(found) << "no report of " << where << f.problem << "\nreported:\n"
                       << joined(errors);
  }
  EXPECT_EQ(errors.size(), std::size(faults)) << joined(errors);
}
