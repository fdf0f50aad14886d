/*
 * Feeds controller JSON with deliberate faults to readAssetFields and checks how each kind is
 * answered. Faults in names, types or fields throw a ContentError carrying the file and the dotted
 * path of the field. Softer faults leave a usable controller: they are listed in problems(), and
 * the part at fault is dropped or adjusted. A table drives the first kind and one document with
 * three faults drives the second.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "support/TestNames.h"

namespace animtest {
namespace {

struct BadContent {
  const char* label;
  const char* json;
  const char* field;  // the field the error names
};

class MalformedControllers : public ::testing::TestWithParam<BadContent> {};

// FAIL() records the failure and returns from the test without throwing, so the handler below does
// not see it. An exception of another type passes the handler and GoogleTest reports it as a
// failure of that row.
TEST_P(MalformedControllers, AreRejectedNamingTheFileAndField) {
  Engine engine;
  AnimatorController c;
  c.setName("Broken");
  try {
    readAssetFields(c, "broken.json", GetParam().json);
    FAIL() << GetParam().label << ": no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "broken.json");
    EXPECT_EQ(e.field(), GetParam().field) << e.what();
  }
}

// Rows hold one fault each, with the rest of the JSON kept valid, so the reported field can only
// come from that fault. Indices in the path count from zero. The lambda turns the label into the
// test's name, because GoogleTest takes no spaces there; labels must stay distinct after that.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedControllers,
    ::testing::Values(
        BadContent{
            "unknown destination",
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
            "transitions[0].to"},
        BadContent{
            "unknown source",
            R"({"states": [{"name": "A"}], "transitions": [{"from": "Z", "to": "A", "exitTime": 1}]})",
            "transitions[0].from"},
        BadContent{
            "unknown parameter",
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P"}]}]})",
            "transitions[0].conditions[0].parameter"},
        BadContent{"unknown parameter type", R"({"parameters": [{"name": "P", "type": "Double"}]})",
                   "parameters[0].type"},
        BadContent{"default of the wrong type",
                   R"({"parameters": [{"name": "P", "type": "Bool", "default": 1}]})",
                   "parameters[0].default"},
        BadContent{"unknown speed parameter",
                   R"({"states": [{"name": "A", "speedParameter": "Fast"}]})",
                   "states[0].speedParameter"},
        BadContent{"misspelt clip field", R"({"states": [{"name": "A", "clip": {"lenght": 1}}]})",
                   "states[0].clip.lenght"},
        BadContent{
            "curve property",
            R"({"states": [{"name": "A", "clip": {"curves": [{"path": "X", "property": "Colour"}]}}]})",
            "states[0].clip.curves[0].property"}),
    [](const auto& info) { return testnames::camel(info.param.label); });

TEST(ControllerProblems, AreReportedAndTheFaultyPartLeftOut) {
  Engine engine;
  AnimatorController c;
  readAssetFields(c, "odd.json", R"({
    "parameters": [{"name": "Run", "type": "Bool"}, {"name": "Speed", "type": "Float"}],
    "states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 3, "function": "Late"}]}}, {"name": "B"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Speed", "mode": "Equals", "threshold": 1}]},
                    {"from": "A", "to": "B"},
                    {"from": "Any State", "to": "B", "conditions": [{"parameter": "Run"}]}]})");
  EXPECT_EQ(c.problems().size(),
            3u);  // the event out of the clip, the float Equals, the transition that cannot fire
  EXPECT_EQ(c.anyStateTransitions().size(), 1u);
  // State 0 is "A". Both of its transitions are gone: one compared a Float with Equals, the other
  // had neither a condition nor an exit time. The "Any State" one is kept in its own list, so it
  // does not show up here.
  EXPECT_TRUE(c.transitionsFrom(0).empty());
  EXPECT_FLOAT_EQ(c.states()[0].clip->events[0].time, 1.f);  // clamped into the clip
}

}  // namespace
}  // namespace animtest
