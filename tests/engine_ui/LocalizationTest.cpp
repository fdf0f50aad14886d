/*
 * Writes small JSON language files to a folder of its own for each test, then checks how languages
 * are loaded, looked up and rejected. The fixture points the engine's localization at that folder.
 * Files have to be written before setLanguage reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiContext.h"

using namespace engine::ui;
namespace fs = std::filesystem;

namespace {

struct LocalizationTest : ::testing::Test {
  engine::Engine engine;
  fs::path root = fs::path(GAME_BINARY_DIR) / "test-ui-localization" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // Declared after engine, so an engine has been constructed by the time current() is looked up.
  Localization& loc = Localization::current();

  LocalizationTest() {
    // Clears what an earlier run left behind, since availableLanguages() would list stray files
    // too.
    fs::remove_all(root);
    fs::create_directories(root / "localization");
    loc.setContentRoot(root);
  }
  void write(const std::string& lang, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(root / "localization" / (lang + ".json")) << text;
  }
};

TEST_F(LocalizationTest, TermsComeFromTheLanguageFileAndFallBackToTheTerm) {
  write(
      "en",
      R"({"terms": {"Coming soon!": "Coming soon!", "txt/claim_now": "Claim now", "empty": ""}})");
  write("vi", R"({"terms": {"txt/claim_now": "Nhận ngay"}})");
  std::vector<std::string> changes;
  loc.onLanguageChanged.addListener([&](const std::string& l) { changes.push_back(l); });

  ASSERT_TRUE(loc.setLanguage("en"));
  EXPECT_EQ(loc.translate("txt/claim_now"), "Claim now");
  EXPECT_EQ(loc.translate("Coming soon!"), "Coming soon!");
  EXPECT_EQ(loc.translate("error/not_real_time"), "error/not_real_time");
  EXPECT_EQ(loc.translate("empty"), "empty");  // an empty translation is a missing one

  ASSERT_TRUE(loc.setLanguage("vi"));
  EXPECT_EQ(loc.language(), "vi");
  EXPECT_EQ(loc.translate("txt/claim_now"), "Nhận ngay");
  // The vi file has no such entry. The term is its own English text, so falling back to it still
  // reads well.
  EXPECT_EQ(loc.translate("Coming soon!"), "Coming soon!");
  EXPECT_EQ(changes, (std::vector<std::string>{"en", "vi"}));
  EXPECT_EQ(loc.availableLanguages(), (std::vector<std::string>{"en", "vi"}));
}

TEST_F(LocalizationTest, BadFilesKeepTheCurrentLanguage) {
  write("en", R"({"terms": {"a": "A"}})");
  write("broken", R"({"terms": {"a": )");
  write("shape", R"({"words": {}})");
  write("mixed", R"({"terms": {"a": "Á", "b": 3}})");
  ASSERT_TRUE(loc.setLanguage("en"));
  // Truncated JSON, no terms object, no such file, a name that leaves the folder, and an empty
  // name. Each must fail without disturbing the loaded terms.
  for (const char* bad : {"broken", "shape", "missing", "../en", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(loc.setLanguage(bad));
    EXPECT_EQ(loc.language(), "en");
    EXPECT_EQ(loc.translate("a"), "A");
  }
  // A file with one bad entry keeps its good ones.
  ASSERT_TRUE(loc.setLanguage("mixed"));
  EXPECT_EQ(loc.translate("a"), "Á");
  // The entry is a number, not text, so it counts as missing and the term comes back.
  EXPECT_EQ(loc.translate("b"), "b");
}

}  // namespace
