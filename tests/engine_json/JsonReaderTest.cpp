#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/JsonReader.h"

using engine::InputError;
using engine::JsonLimits;
using engine::readJson;

namespace {

std::string nested(std::size_t levels, const std::string& open, const std::string& close,
                   const std::string& inner = "1") {
  std::string s;
  for (std::size_t i = 0; i < levels; ++i) s += open;
  s += inner;
  for (std::size_t i = 0; i < levels; ++i) s += close;
  return s;
}

struct Refusal {
  std::string error;
  std::string object, field, problem;
};

Refusal refusalOf(const std::string& text, const JsonLimits& limits = {}) {
  try {
    readJson(text, "level.json", limits);
  } catch (const InputError& e) {
    return {e.what(), e.objectPath(), e.field(), e.problem()};
  } catch (const std::exception& e) {
    return {std::string("not an InputError: ") + e.what(), "", "", ""};
  }
  return {};
}

}  // namespace

TEST(JsonReader, EveryFaultBecomesAnErrorNamingTheSourceObjectAndField) {
  const struct {
    const char* what;
    std::string text;
    std::string object, field, problemPart;
  } cases[] = {
      {"a number too large for a double", R"({"assets": [{"name": "a", "speed": 1e999}]})",
       "assets[0]", "speed", "number overflow"},
      {"a negative one", R"({"assets": [{"name": "a", "speed": [1, -1e999]}]})", "assets[0]",
       "speed[1]", "number overflow"},
      {"a huge whole number", R"({"count": 1)" + std::string(400, '0') + "}", "", "count",
       "number overflow"},
      {"an array nested 10,000 deep in a value",
       R"({"assets": [{"name": "a", "value": )" + nested(10000, "[", "]") + "}]}", "assets[0]",
       "value", "nest deeper than 256 levels"},
      {"objects nested 10,000 deep", nested(10000, R"({"a": )", "}"), "a.a.a", "a",
       "nest deeper than 256 levels"},
      {"bad syntax", R"({"objects": [{"name": "x",}]})", "objects[0]", "", "bad JSON at line 1"},
      {"text after the value", R"({"a": 1} {"b": 2})", "", "", "bad JSON at line 1"},
      {"no text at all", "", "", "", "bad JSON"},
      {"invalid UTF-8", "{\"a\": \"\xff\"}", "", "a", "bad JSON"},
  };
  for (const auto& c : cases) {
    const Refusal r = refusalOf(c.text);
    EXPECT_EQ(r.error.rfind("level.json", 0), 0u) << c.what << ": " << r.error;
    EXPECT_EQ(r.object.substr(0, c.object.size()), c.object) << c.what << ": " << r.error;
    if (c.object.empty()) {
      EXPECT_EQ(r.object, "") << c.what << ": " << r.error;
    }
    EXPECT_EQ(r.field.substr(0, c.field.size()), c.field) << c.what << ": " << r.error;
    EXPECT_NE(r.problem.find(c.problemPart), std::string::npos) << c.what << ": " << r.error;
    EXPECT_LT(r.error.size(), 400u) << c.what << ": paths stay short";
  }
}

TEST(JsonReader, TheLimitsAreExactlyThoseDocumented) {
  EXPECT_NO_THROW(readJson(nested(JsonLimits::kMaxDepth, "[", "]"), "t"));
  EXPECT_NE(refusalOf(nested(JsonLimits::kMaxDepth + 1, "[", "]")).problem.find("nest deeper"),
            std::string::npos);

  JsonLimits small;
  small.maxBytes = 16;
  EXPECT_NO_THROW(readJson(R"({"a": [1, 2, 3]})", "t", small));
  EXPECT_NE(refusalOf(R"({"a": [1, 2, 3, 4]})", small).problem.find("too large"),
            std::string::npos);

  const auto value =
      readJson(R"({"a": [1, 2.5, "x", null, true], "b": {"c": 18446744073709551615}})", "t");
  EXPECT_EQ(value["a"][1], 2.5);
  EXPECT_EQ(value["b"]["c"].get<std::uint64_t>(), 18446744073709551615ull);
}

TEST(JsonReader, FilesAreBoundedBeforeTheyAreRead) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("json-reader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "big.json";
  {
    std::ofstream out(file);
    out << R"({"a": ")" << std::string(100, 'x') << R"("})";
  }
  JsonLimits small;
  small.maxBytes = 64;
  const struct {
    std::filesystem::path path;
    std::string problemPart;
  } cases[] = {
      {file, "too large: 109 bytes"},
      {dir, "is a folder"},
      {dir / "missing.json", "cannot open"},
  };
  for (const auto& c : cases) {
    try {
      engine::readJsonFile(c.path, small);
      ADD_FAILURE() << c.path;
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), c.path.string());
      EXPECT_NE(e.problem().find(c.problemPart), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(engine::readJsonFile(file)["a"].get<std::string>().size(), 100u);
  std::filesystem::remove_all(dir);
}
