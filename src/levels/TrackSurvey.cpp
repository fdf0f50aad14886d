/*
 * Turns a built scene into a flat map of the track and judges whether the level can be finished.
 * TrackSurvey::of collects areas, gates, enemies and trigger positions, and LaneMap turns the
 * ground and hazards into a grid of open cells. checkLevel spreads the hero's reachable cells
 * through that grid slice by slice, then plays gates and enemies in z order to find the best
 * attack. That second pass moves forward only, so it relies on the survey having sorted both lists
 * by z.
 */
#include "levels/TrackSurvey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "endgame/EmpoweringPanel.h"
#include "endgame/EndgameTriggerer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics_scene/BoxCollider.h"
#include "player/PlayerController.h"
#include "player/PlayerMover.h"
#include "track/Gold.h"
#include "track/HazardObstacle.h"
#include "track/Jumper.h"
#include "track/Key.h"
#include "track/Mushroom.h"
#include "track/OnWayEnemyController.h"
#include "track/PitController.h"

namespace levels {
namespace {

using engine::BoxCollider;
using engine::GameObject;

// The area is aligned to the world axes and applies no rotation to the extents. A box of size 2
// and scale 3 centred on x = 5 spans 2 to 8. The absolute values keep x0 below x1 when a mirrored
// object has a negative scale.
TrackArea areaOf(const BoxCollider& b, const std::string& name) {
  const glm::vec3 c = b.worldCenter();
  const glm::vec3 half = 0.5f * b.size * b.transform().lossyScale();
  return {c.x - std::abs(half.x), c.x + std::abs(half.x), c.z - std::abs(half.z),
          c.z + std::abs(half.z), name};
}

// The union of the box volumes under an object (its trigger volumes when `triggers`).
bool boundsOf(GameObject& g, bool triggers, TrackArea& out) {
  // Stays false when no box matches; `out` is then untouched, so callers must test the result
  // before using the area.
  bool any = false;
  for (auto* b : g.getComponentsInChildren<BoxCollider>(true)) {
    if (b->isTrigger != triggers) continue;
    const TrackArea a = areaOf(*b, g.name());
    // The first match is copied whole because the caller's area holds no usable numbers yet to
    // take a minimum or maximum with.
    if (!any) {
      out = a;
    } else {
      out.x0 = std::min(out.x0, a.x0);
      out.x1 = std::max(out.x1, a.x1);
      out.z0 = std::min(out.z0, a.z0);
      out.z1 = std::max(out.z1, a.z1);
    }
    any = true;
  }
  return any;
}
template <class F>
void eachObject(GameObject& g, const F& f) {
  f(g);
  for (auto& ch : g.transform().children()) eachObject(*ch, f);
}
}  // namespace

TrackSurvey TrackSurvey::of(const engine::Scene& scene) {
  TrackSurvey s;
  // Motion guides are named after their hazard: "Axe 2" and "Axe 2 Guide".
  std::map<std::string, TrackArea> guides;
  for (auto& root : scene.roots())
    eachObject(*root, [&](GameObject& g) {
      const std::string& n = g.name();
      // The suffix has six characters, so at least one more must come before it to name a hazard.
      if (n.size() > 6 && n.compare(n.size() - 6, 6, " Guide") == 0) {
        const glm::vec3 p = g.transform().position(), sc = g.transform().lossyScale();
        // The guide's scale serves as its width and length: at x = 1 with scale 4 it covers -1 to
        // 3. A later guide for the same hazard name replaces the earlier one.
        guides[n.substr(0, n.size() - 6)] = {p.x - sc.x / 2, p.x + sc.x / 2, p.z - sc.z / 2,
                                             p.z + sc.z / 2, n};
      }
    });
  for (auto* h : scene.findComponents<HazardObstacle>(true)) {
    GameObject& g = h->gameObject();
    // A guided hazard is recorded by its strip alone. Adding its own volumes as well would count
    // it twice in hazardCount.
    if (auto it = guides.find(g.name()); it != guides.end()) {
      s.sweeps.push_back(it->second);
      ++s.movingHazards;
      continue;
    }
    TrackArea a;
    if (boundsOf(g, true, a)) s.hazards.push_back(a);
  }
  // A moving hazard that is no HazardObstacle itself (a hammer on a swinging arm) still has
  // its guide.
  for (auto& [name, a] : guides) {
    bool known = false;
    // Strips carry the guide's full name, so this finds the ones already added through a
    // HazardObstacle.
    for (auto& w : s.sweeps) known = known || w.name == a.name;
    if (!known) {
      s.sweeps.push_back(a);
      ++s.movingHazards;
    }
  }
  const int groundLayer = engine::Layers::nameToLayer("Ground").value_or(-1);
  for (auto& root : scene.roots())
    for (auto* b : root->getComponentsInChildren<BoxCollider>(true))
      if (!b->isTrigger && b->gameObject().layer() == groundLayer)
        s.ground.push_back(areaOf(*b, b->gameObject().name()));
  for (auto* j : scene.findComponents<Jumper>(true)) {
    TrackArea a;
    if (boundsOf(j->gameObject(), true, a)) s.jumpers.push_back(a);
  }
  for (auto* p : scene.findComponents<EmpoweringPanel>(true)) {
    TrackArea a;
    if (!boundsOf(p->gameObject(), true, a)) continue;
    s.gates.push_back({(a.z0 + a.z1) / 2, a.x0, a.x1, p->empoweringType, p->empoweringValue,
                       p->gameObject().name()});
  }
  // checkLevel groups neighbouring gates into rows and never steps back, so both depend on this
  // order.
  std::sort(s.gates.begin(), s.gates.end(), [](auto& a, auto& b) { return a.z < b.z; });
  for (auto* e : scene.findComponents<OnWayEnemyController>(true)) {
    const glm::vec3 p = e->transform().position();
    s.enemies.push_back({p.z, p.x, e->Attack(), e->gameObject().name()});
  }
  std::sort(s.enemies.begin(), s.enemies.end(), [](auto& a, auto& b) { return a.z < b.z; });
  s.gold = int(scene.findComponents<Gold>(true).size());
  s.keys = int(scene.findComponents<Key>(true).size());
  s.mushrooms = int(scene.findComponents<Mushroom>(true).size());
  for (auto* t : scene.findComponents<EndgameTriggerer>(true)) {
    const float z = t->transform().position().z;
    // A trigger with both flags counts as braking only. If several share a flag, the last one
    // visited sets the position.
    if (t->isBrakingTriggerer)
      s.brakingZ = z;
    else if (t->isBossAreaTriggerer)
      s.bossAreaZ = z;
  }
  if (auto pc = scene.findComponents<PlayerController>(true); !pc.empty()) {
    s.startZ = pc.front()->transform().position().z;
    // An attack of zero or less counts as not set and keeps the survey's default of 20.
    s.startAttack = pc.front()->Attack() > 0 ? pc.front()->Attack() : s.startAttack;
  }
  if (auto m = scene.findComponents<PlayerMover>(true); !m.empty())
    s.speed = m.front()->originMovementSpeed;
  return s;
}

// ---------------------------------------------------------------- lane map

LaneMap::LaneMap(const TrackSurvey& s, float z0, float z1) : z0_(z0) {
  // The extra slice gives the far end its own row: 10 m makes 40 + 1 = 41 slices. An empty or
  // reversed range still gets one.
  const int n = std::max(1, int(std::ceil((z1 - z0) / kSlice)) + 1);
  open_.assign(n, std::vector<char>(kCells, 0));
  // Ground first: the hero's centre must stand over it.
  for (auto& g : s.ground)
    for (int i = std::max(0, sliceOf(g.z0)); i < n && zOf(i) <= g.z1; ++i)
      for (int c = 0; c < kCells; ++c)
        if (zOf(i) >= g.z0 && xOf(c) >= g.x0 - 0.01f && xOf(c) <= g.x1 + 0.01f) open_[i][c] = 1;
  // Grows the area by the hero's radius, so that a cell can stand for the body's centre: a hazard
  // from x = 0 to 1 closes centres between -0.45 and 1.45. It must run after the ground pass,
  // which would otherwise reopen these cells.
  auto close = [&](const TrackArea& a) {
    const float r = kHeroRadius;
    for (int i = std::max(0, sliceOf(a.z0 - r)); i < n && zOf(i) <= a.z1 + r; ++i)
      for (int c = 0; c < kCells; ++c)
        if (xOf(c) > a.x0 - r && xOf(c) < a.x1 + r) open_[i][c] = 0;
  };
  for (auto& a : s.hazards) close(a);
  for (auto& a : s.sweeps) close(a);
}

// Rounds down, so a z before the map gives a negative slice; the constructor clamps it to 0 before
// indexing.
int LaneMap::sliceOf(float z) const { return int(std::floor((z - z0_) / kSlice)); }
// Takes the nearest cell and clamps to the edges: x = 0 gives 1.5 / 0.05 = 30, the middle of 0 to
// 60.
int LaneMap::cellOf(float x) {
  return std::clamp(int(std::lround((x + kHalfWidth) / kCell)), 0, kCells - 1);
}
int LaneMap::reach(float speed, float lateralSpeed) {
  return std::max(1, int(std::floor(lateralSpeed * kSlice / std::max(speed, 1.f) / kCell)));
}

// ---------------------------------------------------------------- the checker's rules

LevelCheck checkLevel(const TrackSurvey& s, float lateralSpeed) {
  LevelCheck r;
  auto fault = [&](std::string f) { r.faults.push_back(std::move(f)); };
  // Both positions start at -1, so a negative value means the trigger was not found.
  if (s.brakingZ < 0 || s.bossAreaZ < 0 || s.bossAreaZ <= s.brakingZ) {
    r.reachesEndgame = false;
    fault("no braking trigger and boss area after it");
  }
  const float end = s.bossAreaZ > 0 ? s.bossAreaZ + 1.f : s.startZ + 50.f;
  LaneMap map(s, s.startZ, end);
  // Cells crossed per slice, as a fraction: slice i may cross floor((i+1) f) - floor(i f).
  const double f = lateralSpeed * LaneMap::kSlice / std::max(s.speed, 1.f) / LaneMap::kCell;
  // Cells the hero can be in at each slice, starting in the middle.
  std::vector<char> now(LaneMap::kCells, 0), next(LaneMap::kCells, 0);
  // If the middle is closed at the start, no cell is reachable and the first pass below reports
  // it.
  now[LaneMap::cellOf(0.f)] = map.open(0, LaneMap::cellOf(0.f));
  for (int i = 1; i < map.slices() && r.passable; ++i) {
    // At speed 15 and lateral speed 5, f is about 1.67, so the first slice allows 1 cell and the
    // second 3 - 1 = 2. Rounding each slice down by itself would lose the fraction every time.
    const int k = std::max(1, int(std::floor(i * f)) - int(std::floor((i - 1) * f)));
    int width = 0, run = 0;
    for (int c = 0; c < LaneMap::kCells; ++c) {
      bool can = false;
      for (int d = -k; d <= k && !can; ++d)
        can = c + d >= 0 && c + d < LaneMap::kCells && now[c + d];
      next[c] = can && map.open(i, c);
      // Only cells that are both open and reachable extend the run, so a wide gap the hero cannot
      // get to adds nothing. Nine such cells in a row make 0.45 m.
      run = next[c] ? run + 1 : 0;
      width = std::max(width, run);
    }
    if (width == 0) {
      r.passable = false;
      r.reachesEndgame = false;
      char buf[96];
      std::snprintf(buf, sizeof buf, "no open lane at %.1f m", map.zOf(i));
      fault(buf);
    }
    // (The first metres only show how far the hero can have steered from the middle yet.)
    if (map.zOf(i) > s.startZ + 3.f) r.narrowest = std::min(r.narrowest, width * LaneMap::kCell);
    // The old row needs no clearing, since the next pass writes every cell of it.
    std::swap(now, next);
  }
  // The strongest attack a player can bring: at each row of gates the best of them (the hero
  // takes one gate of a row), then each enemy takes its power off.
  int attack = s.startAttack;
  // Shared by all calls of gatesUpTo, so each gate is used at most once.
  size_t g = 0;
  auto gatesUpTo = [&](float z) {
    while (g < s.gates.size() && s.gates[g].z < z) {
      const float rowZ = s.gates[g].z;
      int best = attack;
      // A row is every gate less than 0.5 m past its first. Each is applied to the attack held
      // before the row: from 20, a gate adding 10 gives 30 and one doubling gives 40, so 40
      // stands. Starting from the current attack means a row of harmful gates costs nothing.
      for (; g < s.gates.size() && s.gates[g].z < rowZ + 0.5f; ++g)
        best = std::max(best, s.gates[g].apply(attack));
      attack = best;
    }
  };
  for (auto& e : s.enemies) {
    gatesUpTo(e.z);
    // An equal power also beats the hero, so the attack left after an enemy is at least 1.
    if (attack <= e.power) {
      r.enemiesBeatable = false;
      fault("enemy " + e.name + " (" + std::to_string(e.power) + ") beats the best attack " +
            std::to_string(attack));
      attack = 0;
      break;
    }
    attack -= e.power;
  }
  // Gates beyond the last enemy still raise the attack on arrival. After a defeat they are skipped
  // and the result stays 0.
  if (r.enemiesBeatable) gatesUpTo(end);
  r.bestAttack = attack;
  return r;
}

}  // namespace levels
