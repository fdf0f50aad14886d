#pragma once
// A level's track as a map: what stands where, in metres (x across, z along the track). Made
// once from a built scene; the lane map answers where the hero can be at each distance.
#include <string>
#include <vector>

#include "player/EmpoweringType.h"

namespace engine {
class Scene;
}

namespace levels {

struct TrackArea {
  float x0, x1, z0, z1;
  std::string name;
};

struct TrackGate {
  float z, x0, x1;
  EMPOWERING_TYPE type;
  int value;
  std::string name;
  // The hero's attack after passing through with `attack`.
  int apply(int attack) const {
    return type == EMPOWERING_TYPE::ADD ? attack + value : attack * value;
  }
};

struct TrackEnemy {
  float z, x;
  int power;
  std::string name;
};

struct TrackSurvey {
  std::vector<TrackArea> ground;   // where the hero has ground under its feet
  std::vector<TrackArea> hazards;  // fixed hazards' fatal volumes
  std::vector<TrackArea> sweeps;   // the strips moving hazards sweep (their motion guides)
  std::vector<TrackArea> jumpers;  // jumpers' triggers (a jump the lane map does not follow)
  std::vector<TrackGate> gates;
  std::vector<TrackEnemy> enemies;
  int gold = 0, keys = 0, mushrooms = 0, movingHazards = 0;
  float startZ = 0, brakingZ = -1, bossAreaZ = -1;
  float speed = 15.f;
  int startAttack = 20;

  // Reads the level in `scene` (its objects as built, before they move).
  static TrackSurvey of(const engine::Scene& scene);
  int hazardCount() const { return int(hazards.size()) + movingHazards; }
};

// The track cut into slices along z and cells across it: a cell is open when the hero's body,
// centred there, touches no fatal volume, no swept strip, and has ground under it.
class LaneMap {
 public:
  static constexpr float kHalfWidth = 1.5f;  // the hero steers between -1.5 and 1.5
  static constexpr float kCell = 0.05f;
  static constexpr int kCells = 61;
  static constexpr float kSlice = 0.25f;
  static constexpr float kHeroRadius = 0.45f;  // the capsule (0.35) and a margin

  LaneMap(const TrackSurvey& s, float z0, float z1);
  int slices() const { return int(open_.size()); }
  float zOf(int slice) const { return z0_ + slice * kSlice; }
  int sliceOf(float z) const;
  static float xOf(int cell) { return -kHalfWidth + cell * kCell; }
  static int cellOf(float x);
  bool open(int slice, int cell) const { return open_[slice][cell] != 0; }
  // Cells the hero can move across per slice when steering at `lateralSpeed` (m/s) while running
  // at `speed`.
  static int reach(float speed, float lateralSpeed);

 private:
  float z0_;
  std::vector<std::vector<char>> open_;
};

// What the checker finds on one level.
struct LevelCheck {
  bool passable = true;  // an open lane all the way to the boss area at the running speed
  bool reachesEndgame = true;
  bool enemiesBeatable = true;
  float narrowest = 99.f;  // the narrowest open stretch the best path squeezes through, metres
  int bestAttack = 0;      // the strongest the hero can arrive at the boss area
  std::vector<std::string> faults;
};
LevelCheck checkLevel(const TrackSurvey& s, float lateralSpeed = 5.f);

}  // namespace levels
