#include <gtest/gtest.h>

#include "EndgameWorld.h"
#include "endgame/HighStrikerMath.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/ui/Text.h"

namespace {

using namespace high_striker;

TEST(HighStrikerMathTest, TheMeterStopGivesTheMultiplierAndTheColumn) {
  struct Case {
    float attack, ratio;
    float multiplier;
    int indexMul, reached, cells;
  };
  const Case cases[] = {
      {100.f, 2.f, 5.f, 50, 40, 46},       // 4, under the cap: x1.0 .. x5.5, x5.0 reached
      {1000.f, 0.45f, 10.f, 100, 90, 96},  // capped at 9 (+1)
      {1000.f, 2.f, 10.f, 100, 90, 96},
      {33.f, 1.f, 1.7f, 17, 7, 13},  // 0.66 rounds to 0.7
      {35.f, 2.f, 2.4f, 24, 14, 20},
      {35.f, 0.f, 1.f, 10, 0, 6},     // a tap beyond every zone: x1.0 .. x1.5
      {25.f, 0.5f, 1.2f, 12, 2, 8},   // 0.25: the half goes to the even tenth
      {75.f, 0.5f, 1.8f, 18, 8, 14},  // 0.75 likewise
      {5.f, 0.5f, 1.f, 10, 0, 6},     // 0.05
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attack << " x " << c.ratio);
    const float m = Multiplier(c.attack, c.ratio);
    EXPECT_FLOAT_EQ(m, c.multiplier);
    EXPECT_EQ(IndexMul(m), c.indexMul);
    EXPECT_EQ(ReachedCell(IndexMul(m)), c.reached);
    EXPECT_EQ(CellCount(IndexMul(m)), c.cells);
  }
  EXPECT_EQ(IndexMul(1.75f), 18);  // a multiplier between tenths rounds up
  EXPECT_FLOAT_EQ(ColumnScaleY(40, 1.23f), 40 * 0.1108f * 1.23f + 0.8f);
  EXPECT_FLOAT_EQ(ColumnScaleY(0, 1.23f), 0.8f);
}

TEST(HighStrikerMathTest, ZonesLabelsAndNumbers) {
  const std::vector<float> zones = {0.3f, 0.55f, 1.f};
  struct Case {
    float t;
    int zone;
  };
  for (const Case c : {Case{0.f, 0}, Case{0.3f, 0}, Case{0.31f, 1}, Case{0.55f, 1}, Case{0.9f, 2},
                       Case{1.f, 2}, Case{1.01f, -1}})
    EXPECT_EQ(MeterZone(zones, c.t), c.zone) << c.t;
  EXPECT_EQ(MeterZone({0.3f, 0.6f}, 0.8f), -1);  // zones that stop short of the end
  EXPECT_EQ(CellLabel(0), "x1.0");
  EXPECT_EQ(CellLabel(7), "x1.7");
  EXPECT_EQ(CellLabel(45), "x5.5");
  EXPECT_EQ(DefaultNumber(0.5f), "0.5");
  EXPECT_EQ(DefaultNumber(2.f), "2");
  EXPECT_EQ(DefaultNumber(1.f + 0.1f * 3.f), "1.3");
}

// The test level's striker, built up for a multiplier.
struct Striker : ::testing::Test {
  EndgameWorld world{3};
  BossHighStriker& striker() { return *world.director->highStriker; }
  void raise() {
    auto& s = striker().gameObject();
    s.setActive(true);
    s.transform().setLocalScale(glm::vec3(1.f));
    world.w.step();
  }
  static glm::vec4 colourOf(engine::GameObject& cell) {
    return cell.transform()
        .child(0)
        .gameObject()
        .getComponentInChildren<engine::MeshRenderer>()
        ->material()
        .colour;
  }
  static std::string labelOf(engine::GameObject& cell) {
    return cell.transform().child(1).gameObject().getComponentInChildren<engine::ui::Text>()->text;
  }
};

TEST_F(Striker, HiddenUntilTheBossIsGone) {
  auto& s = striker().gameObject();
  EXPECT_FALSE(s.activeSelf());
  EXPECT_EQ(s.transform().localScale(), glm::vec3(0.f));
}

TEST_F(Striker, FiveTimesBuildsFortySixCellsAndReachesX5) {
  raise();
  striker().SettingUp(5.f);
  world.w.step();
  auto& s = striker();
  ASSERT_EQ(s.listItem.size(), 46u);
  EXPECT_EQ(s.IndexMul(), 50);
  EXPECT_EQ(labelOf(*s.listItem.front()), "x1.0");
  EXPECT_EQ(labelOf(*s.listItem[40]), "x5.0");
  EXPECT_EQ(labelOf(*s.listItem.back()), "x5.5");
  // Cells run up the column one sizeCell apart; the template stays off.
  EXPECT_NEAR(
      s.listItem[1]->transform().localPosition().y - s.listItem[0]->transform().localPosition().y,
      1.23f, 1e-4f);
  EXPECT_FALSE(s.cellTemplate->activeSelf());
  // Up to the reached cell the gradient, then the default colour.
  EXPECT_EQ(colourOf(*s.listItem[0]), s.gradient.Evaluate(0.f));
  EXPECT_EQ(colourOf(*s.listItem[40]), s.gradient.Evaluate(1.f));
  EXPECT_EQ(colourOf(*s.listItem[20]), s.gradient.Evaluate(0.5f));
  EXPECT_EQ(colourOf(*s.listItem[41]), s.defaultColor);
  // The column's height, the end mark at its top and the flag's stop below it.
  EXPECT_FLOAT_EQ(s.scaleY, ColumnScaleY(40, 1.23f));
  EXPECT_FLOAT_EQ(s.refFlagColumn->transform().localScale().y, s.scaleY);
  const glm::vec3 top = s.refEndPivot->transform().position();
  EXPECT_NEAR(glm::distance(s.refFlagEnd->transform().position(), top), 0.f, 1e-4f);
  auto* rise = s.tweenFlag->animationOf<engine::tween::PositionAnimation>();
  EXPECT_FLOAT_EQ(rise->to.y, top.y - s.offsetFlagY);
  // The reached cell sits where the column ends, as the content's geometry promises.
  EXPECT_NEAR(s.listItem[40]->transform().position().y, top.y, 0.6f);
}

TEST_F(Striker, OnceOnlySixCellsAndAGradientStart) {
  raise();
  striker().SettingUp(1.f);
  world.w.step();
  auto& s = striker();
  ASSERT_EQ(s.listItem.size(), 6u);  // x1.0 .. x1.5
  EXPECT_EQ(labelOf(*s.listItem[5]), "x1.5");
  EXPECT_EQ(colourOf(*s.listItem[0]), s.gradient.Evaluate(0.f));
  // Built again, the old cells go.
  s.SettingUp(1.7f);
  world.w.step();
  EXPECT_EQ(s.listItem.size(), 13u);
  EXPECT_EQ(s.root->transform().childCount(), 13u);
}

TEST_F(Striker, TheFlagArrivesTheCellBlinksAndTheGoldIsMultiplied) {
  ASSERT_NO_FATAL_FAILURE(world.winTheFight());
  raise();
  const int gold = world.gold();
  ASSERT_GT(gold, 0);
  auto& s = striker();
  s.SettingUp(5.f);
  s.FlagMover(1.3f);
  const float flight = s.scaleY / s.speedY;
  EXPECT_FLOAT_EQ(s.tweenFlag->duration, flight);
  world.w.run(1.28f);
  EXPECT_FALSE(s.tweenFlag->isPlaying());
  world.w.run(0.04f);
  EXPECT_TRUE(s.tweenFlag->isPlaying());
  EXPECT_EQ(world.played("flag_raise"), 1);
  world.w.run(flight);
  // Arrived: the flag stopped under the end pivot and x5.0 blinks.
  EXPECT_NEAR(s.refFlag->transform().position().y,
              s.refEndPivot->transform().position().y - s.offsetFlagY, 1e-3f);
  auto* blink =
      s.listItem[40]->transform().child(0).gameObject().getComponent<engine::tween::TweenPlayer>();
  EXPECT_TRUE(blink->isPlaying());
  EXPECT_EQ(world.played("flag_fly"), 1);
  world.w.run(1.4f);
  EXPECT_EQ(world.gold(), gold);
  world.w.run(0.2f);
  EXPECT_EQ(world.gold(), gold * 5);
  EXPECT_EQ(world.played("ui_victory"), 1);
  EXPECT_EQ(world.w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_WINNING);
}

// The meter on the screen, opened by the striker when its camera goes live.
TEST_F(Striker, TheMeterTakesOneTapAndItsZoneDecides) {
  ASSERT_NO_FATAL_FAILURE(world.winTheFight());
  auto* meter = world.meter();
  ASSERT_NE(meter, nullptr);
  EXPECT_FALSE(meter->panelPowerUp->activeSelf());
  striker().OnEnterHighStriker();
  EXPECT_TRUE(meter->panelPowerUp->activeSelf());
  EXPECT_TRUE(meter->tweenGetPowerUp->isPlaying());
  EXPECT_TRUE(meter->IsRunning());
  EXPECT_EQ(world.played("flag_ui_accelerator"), 1);
  auto& label0 = *meter->listText[0];
  EXPECT_EQ(label0.text, "x0.5");
  // Stopped in the fourth zone (ratio 2) with the hero's power of 20: 1 + 0.8.
  meter->tweenGetPowerUp->setNormalizedTime(0.8f);
  meter->OnEnterPowerUp();
  EXPECT_FALSE(meter->tweenGetPowerUp->isPlaying());
  EXPECT_FLOAT_EQ(meter->LastMultiplier(), 1.f + 20.f * 2.f / 50.f);
  EXPECT_FLOAT_EQ(striker().ratio, meter->LastMultiplier());
  EXPECT_TRUE(meter->tweenBlinkUI[3]->isPlaying());
  // Another tap changes nothing.
  meter->tweenGetPowerUp->setNormalizedTime(0.1f);
  meter->OnEnterPowerUp();
  EXPECT_FLOAT_EQ(meter->LastMultiplier(), 1.8f);
  EXPECT_EQ(world.played("flag_ui_accelerator_confirm"), 1);
  // The zone blinks for its tween's time, then the panel goes and the hero jumps.
  const float w = meter->tweenBlinkUI[3]->duration;
  world.w.run(w - 0.04f);
  EXPECT_TRUE(meter->panelPowerUp->activeSelf());
  world.w.run(0.06f);
  EXPECT_FALSE(meter->panelPowerUp->activeSelf());
  EXPECT_EQ(world.w.animator().LastRequestedAnimation(), "Jump High Striker");
  EXPECT_EQ(world.played("flag_jump_to_button"), 1);
}

TEST_F(Striker, ATapPastEveryZoneGivesOnceAndLeavesThePanelOn) {
  ASSERT_NO_FATAL_FAILURE(world.winTheFight());
  auto* meter = world.meter();
  meter->thresholdPowerUp = {0.2f, 0.4f};  // zones that stop short of the needle's end
  striker().OnEnterHighStriker();
  meter->tweenGetPowerUp->setNormalizedTime(0.9f);
  meter->OnEnterPowerUp();
  EXPECT_FLOAT_EQ(meter->LastMultiplier(), 1.f);
  EXPECT_EQ(striker().listItem.size(), 6u);
  for (auto& b : meter->tweenBlinkUI) EXPECT_FALSE(b->isPlaying());
  world.w.run(2.f);
  EXPECT_TRUE(meter->panelPowerUp->activeSelf());
}

}  // namespace
