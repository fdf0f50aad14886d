/*
 * Feeds hand-built track surveys to levels::checkLevel and compares its verdicts and first fault
 * with the expected ones. A shared base track is open and has its endgame in place; the table adds
 * obstacles, gates or enemies to a fresh copy of it. A second test alters the ground strips and
 * the endgame position instead. No engine or level content is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/TrackSurvey.h"

using levels::TrackArea;
using levels::TrackSurvey;

namespace {

// A 100 m track with its endgame, full-width ground, a hero at 15 m/s with attack 20.
TrackSurvey track() {
  TrackSurvey s;
  s.ground.push_back({-1.6f, 1.6f, -10.f, 150.f, "Ground"});
  s.brakingZ = 100.f;
  s.bossAreaZ = 110.f;
  return s;
}
TrackArea wall(float x, float z) { return {x - 0.7f, x + 0.7f, z - 0.25f, z + 0.25f, "Wall"}; }

}  // namespace

TEST(LevelCheckTest, FindsTheLaneTheGroundAndTheEnemiesAsAPlayerMeetsThem) {
  struct Case {
    const char* what;
    std::vector<TrackArea> hazards, sweeps, gaps;
    std::vector<levels::TrackGate> gates;
    std::vector<levels::TrackEnemy> enemies;
    bool passable, beatable;
    const char* fault;  // the start of the first fault, or ""
  };
  // The gate rows start from attack 20, where the gates give 20 + 5 = 25 or 20 * 2 = 40. So 40
  // beats the enemy of 35 but not the one of 45, although taking both gates, (20 + 5) * 2 = 50,
  // would. A tie goes to the enemy.
  const Case cases[] = {
      {"an empty track", {}, {}, {}, {}, {}, true, true, ""},
      {"walls left and middle leave the right",
       {wall(-1.5f, 40), wall(0, 40)},
       {},
       {},
       {},
       {},
       true,
       true,
       ""},
      {"three walls close the track",
       {wall(-1.5f, 40), wall(0, 40), wall(1.5f, 40)},
       {},
       {},
       {},
       {},
       false,
       true,
       "no open lane at 39."},
      {"a swept strip across the whole width",
       {},
       {{-3.f, 3.f, 50.f, 50.5f, "Axe Guide"}},
       {},
       {},
       {},
       false,
       true,
       "no open lane at 49."},
      {"from the far left to the far right in 2 m is too quick",
       {wall(0, 40), wall(1.5f, 40), wall(-1.5f, 42), wall(0, 42)},
       {},
       {},
       {},
       {},
       false,
       true,
       "no open lane"},
      {"the same in 12 m is fine",
       {wall(0, 40), wall(1.5f, 40), wall(-1.5f, 52), wall(0, 52)},
       {},
       {},
       {},
       {},
       true,
       true,
       ""},
      {"an enemy weaker than the hero", {}, {}, {}, {}, {{50, 0, 15, "Enemy"}}, true, true, ""},
      {"an enemy as strong as the hero wins",
       {},
       {},
       {},
       {},
       {{50, 0, 20, "Enemy"}},
       true,
       false,
       "enemy Enemy (20) beats the best attack 20"},
      {"the better gate of a row beats it",
       {},
       {},
       {},
       {{30, -1.5f, -0.4f, EMPOWERING_TYPE::ADD, 5, "A"},
        {30, 0.4f, 1.5f, EMPOWERING_TYPE::MULTIPLY, 2, "B"}},
       {{50, 0, 35, "Enemy"}},
       true,
       true,
       ""},
      {"one gate of a row, not both",
       {},
       {},
       {},
       {{30, -1.5f, -0.4f, EMPOWERING_TYPE::ADD, 5, "A"},
        {30, 0.4f, 1.5f, EMPOWERING_TYPE::MULTIPLY, 2, "B"}},
       {{50, 0, 45, "Enemy"}},
       true,
       false,
       "enemy Enemy (45) beats the best attack 40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TrackSurvey s = track();
    s.hazards = c.hazards;
    s.sweeps = c.sweeps;
    s.gates = c.gates;
    s.enemies = c.enemies;
    const auto r = levels::checkLevel(s);
    EXPECT_EQ(r.passable, c.passable);
    EXPECT_EQ(r.enemiesBeatable, c.beatable);
    if (*c.fault) {
      ASSERT_FALSE(r.faults.empty());
      // rfind from position 0 matches a prefix, so a row can fix the metre of a fault without its
      // decimals.
      EXPECT_EQ(r.faults.front().rfind(c.fault, 0), 0u) << r.faults.front();
    } else {
      // The message is evaluated when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(r.faults.empty()) << r.faults.front();
    }
  }
}

TEST(LevelCheckTest, APitIsGroundMissingAndTheEndgameMustBeThere) {
  TrackSurvey s = track();
  // A pit over the left two thirds: the right third of the ground stays.
  s.ground = {{-1.6f, 1.6f, -10.f, 40.f, "Ground 1"},
              {0.2f, 1.6f, 40.f, 48.f, "Ground 2"},
              {-1.6f, 1.6f, 48.f, 150.f, "Ground 3"}};
  EXPECT_TRUE(levels::checkLevel(s).passable);
  // x0 now equals x1, so the strip has no width and z 40 to 48 has no ground to run on.
  s.ground[1].x0 = 1.6f;  // no ground beside the pit either
  EXPECT_FALSE(levels::checkLevel(s).passable);
  TrackSurvey noBoss = track();
  // The braking trigger stays at 100, so a boss area at -1 does not lie after it.
  noBoss.bossAreaZ = -1;
  const auto r = levels::checkLevel(noBoss);
  EXPECT_FALSE(r.reachesEndgame);
  ASSERT_FALSE(r.faults.empty());
  EXPECT_EQ(r.faults.front(), "no braking trigger and boss area after it");
}
