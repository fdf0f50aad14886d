#include "game/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "endgame/BossShell.h"
#include "endgame/EndgameCollectible.h"
#include "endgame/EndgameHandler.h"
#include "endgame/HighStrikerMath.h"
#include "endgame/UIBossHighStriker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics_scene/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameMaster.h"
#include "levels/TrackSurvey.h"
#include "player/PlayerController.h"
#include "player/PlayerMover.h"
#include "ui/boxes/BoxChest.h"
#include "ui/boxes/BoxEndGame.h"
#include "ui/boxes/BoxReward.h"
#include "ui/boxes/ItemChest.h"

namespace {

using engine::input::InputEvent;
using levels::LaneMap;

constexpr int kSteerFinger = 6, kTapFinger = 5;
constexpr float kLookAhead = 30.f;     // metres of track planned each frame
constexpr float kLateralSpeed = 10.f;  // how fast the bot's path may cross the track, m/s
constexpr float kSteerRatio = 0.3f;    // the hero's sideways metres per pixel per second
constexpr float kNegInf = -std::numeric_limits<float>::infinity();

class Bot {
 public:
  explicit Bot(std::function<glm::vec2()> screenSize) : screenSize_(std::move(screenSize)) {}

  void frame(long long f, engine::input::Input& in) {
    const glm::vec2 size = screenSize_();
    auto* gm = GameMaster::Instance();
    if (gm != level_) enterLevel(gm, f);
    if (!gm) return;
    if (tapping_) {  // a tap is a finger down one frame and up the next
      in.push(InputEvent::touchUp(kTapFinger, tapAt_));
      tapping_ = false;
      return;
    }
    if (gm->CurrentGameState() == GAME_STATE::MENU &&
        gm->CurrentMenuMode() == MENU_MODE::PRE_INGAME) {
      releaseSteering(in);
      // The home screen shows over a freshly loaded level; tap once the cover has had time to
      // open, and again now and then until the run starts.
      if (f - levelFrame_ >= 45 && (f - levelFrame_) % 60 == 45) tap(in, size);
      return;
    }
    if (gm->CurrentGameState() == GAME_STATE::MENU) {
      releaseSteering(in);
      // The screens after a level: a press now and then on whatever moves on.
      if (f % 20 == 0) pressOn(in);
      return;
    }
    if (gm->IsIngameIn(INGAME_MODE::RUNNING)) {
      steer(in, size);
      return;
    }
    if (gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING)) {
      // Taps as fast as a finger goes: the gauge fills, and a full gauge strikes perfectly.
      releaseSteering(in);
      if (f % 3 == 0) tap(in, size);
      return;
    }
    if (gm->IsIngameIn(INGAME_MODE::ENDGAME_AFTER_FIGHTING)) {
      if (steerShell(in, size)) return;
      releaseSteering(in);
      stopMeter(in);
      return;
    }
    releaseSteering(in);
  }

 private:
  void enterLevel(GameMaster* gm, long long f) {
    level_ = gm;
    levelFrame_ = f;
    map_.reset();
    walls_.clear();
    meter_ = {};
    if (!gm || !gm->gameObject().scene()) return;
    survey_ = levels::TrackSurvey::of(*gm->gameObject().scene());
    const float end = survey_.bossAreaZ > 0 ? survey_.bossAreaZ + 1.f : survey_.startZ + 200.f;
    map_.emplace(survey_, survey_.startZ, end + kLookAhead);
    const int slices = int(kLookAhead / LaneMap::kSlice) + 2;
    value_.assign(slices, std::vector<float>(LaneMap::kCells, 0.f));
    reward_.assign(slices, std::vector<float>(LaneMap::kCells, 0.f));
  }

  void tap(engine::input::Input& in, glm::vec2 size) { tapAt(in, size * 0.5f); }
  void tapAt(engine::input::Input& in, glm::vec2 at) {
    in.push(InputEvent::touchDown(kTapFinger, at));
    tapAt_ = at;
    tapping_ = true;
  }

  static bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  static bool pressable(const engine::GameObject* o) {
    if (!shown(o)) return false;
    auto* b = o->getComponent<engine::ui::Button>();
    return b && b->isInteractable();
  }
  void tapOn(engine::input::Input& in, const engine::GameObject& o) {
    auto* rt = o.getComponent<engine::ui::RectTransform>();
    auto* canvas = rt ? rt->rootCanvas() : nullptr;
    if (canvas) tapAt(in, canvas->designToWindow(rt->designPivot()));
  }

  // After a level: a skin card is worn, the chest room's keys are spent on its chests before
  // leaving it, a won level moves on by "NEXT", a fall is revived for an ad and a lost level
  // is given up.
  void pressOn(engine::input::Input& in) {
    auto& e = engine::Engine::get();
    using namespace Runner::Core::UI;
    for (auto* r : e.findObjectsOfType<BoxReward>()) {
      auto* card = r->containerSkinReward.get();
      if (!card || !shown(&card->gameObject())) continue;
      auto* use = r->btnUse.get();
      auto* ad = r->btnWatchADS.get();
      auto* skip = r->btnSkip.get();
      for (engine::GameObject* b :
           {use ? &use->gameObject() : nullptr, ad ? &ad->gameObject() : nullptr,
            skip ? &skip->gameObject() : nullptr})
        if (pressable(b)) return tapOn(in, *b);
      return;
    }
    for (auto* room : e.findObjectsOfType<BoxChest>()) {
      auto* box = room->container.get();
      if (!box || !shown(&box->gameObject())) continue;
      // A key slot is spent once its first child (the "used" mark) shows.
      bool keyLeft = false;
      for (auto& k : room->listKey) {
        auto* key = k.get();
        keyLeft |= key && key->transform().childCount() > 0 &&
                   !key->transform().child(0).gameObject().activeSelf();
      }
      if (keyLeft)
        for (auto& c : room->listItemChest) {
          auto* chest = c.get() ? c->getComponent<ItemChest>() : nullptr;
          auto* closed = chest ? chest->boxClose.get() : nullptr;
          if (pressable(closed)) return tapOn(in, *closed);
        }
      if (pressable(room->TextNoThanks.get())) return tapOn(in, *room->TextNoThanks);
      return;
    }
    for (auto* box : e.findObjectsOfType<BoxEndGame>()) {
      for (auto* b : {box->btnSkipWin2.get(), box->btnSkipWin.get(), box->btnWatchToRevie.get(),
                      box->nothankLayer.get(), box->btnSkipLose2.get()})
        if (pressable(b)) return tapOn(in, *b);
    }
  }

  // The high striker's meter: tap its panel while the needle runs through the zone that gives
  // the most power.
  void stopMeter(engine::input::Input& in) {
    if (!meter_) {
      auto found = engine::Engine::get().findObjectsOfType<UIBossHighStriker>();
      if (found.empty()) return;
      meter_ = found.front()->ref<UIBossHighStriker>();
    }
    auto* m = meter_.get();
    if (!m || !m->IsRunning() || m->ratioPowerUp.empty()) return;
    auto* needle = m->tweenGetPowerUp.get();
    auto* panel = m->panelPowerUp.get();
    if (!needle || !panel) return;
    int best = 0;
    for (size_t z = 1; z < m->ratioPowerUp.size(); ++z)
      if (m->ratioPowerUp[z] > m->ratioPowerUp[size_t(best)]) best = int(z);
    const float t = needle->normalizedTime();
    if (high_striker::MeterZone(m->thresholdPowerUp, t - 0.02f) != best ||
        high_striker::MeterZone(m->thresholdPowerUp, t + 0.02f) != best)
      return;
    auto* rt = panel->getComponent<engine::ui::RectTransform>();
    auto* canvas = rt ? rt->rootCanvas() : nullptr;
    if (canvas) tapAt(in, canvas->designToWindow(rt->designPivot()));
  }

  // The kicked shell flies on; it is steered like the hero, to the wall of the highest
  // multiplier, round any other wall standing in the way.
  bool steerShell(engine::input::Input& in, glm::vec2 size) {
    auto* d = EndgameHandler::Instance();
    auto* shell = d ? d->bossShell.get() : nullptr;
    if (!shell || !shell->Flying()) return false;
    if (walls_.empty()) {
      for (auto* w : engine::Engine::get().findObjectsOfType<EndgameCollectible>())
        walls_.push_back(w->ref<EndgameCollectible>());
      if (walls_.empty()) return false;
    }
    using Span = WallSpan;
    spans_.clear();
    const Span* target = nullptr;
    for (auto& w : walls_)
      if (auto* wall = w.get()) {
        for (auto* b : wall->gameObject().getComponentsInChildren<engine::BoxCollider>()) {
          const glm::vec3 c = b->worldCenter();
          const float half = 0.5f * b->size.x * std::abs(b->transform().lossyScale().x);
          spans_.push_back({c.x - half, c.x + half, c.z, wall->multi});
          break;
        }
      }
    for (auto& sp : spans_)
      if (!target || sp.multi > target->multi) target = &sp;
    const glm::vec3 p = shell->transform().position();
    constexpr float kShellRadius = 0.9f, kMargin = 0.3f, kHalfWidth = 2.95f;
    float want = target ? (target->x0 + target->x1) / 2 : 0.f;
    // The nearest row of other walls not yet passed (the shell is clear of a wall only once
    // its back is past it): keep out of their spans.
    float rowZ = 1e9f;
    for (auto& sp : spans_)
      if (&sp != target && sp.z + kShellRadius + 0.6f > p.z && sp.z < rowZ &&
          (!target || sp.z < target->z))
        rowZ = sp.z;
    auto blocked = [&](float x) {
      for (auto& sp : spans_)
        if (&sp != target && std::abs(sp.z - rowZ) < 1.f && x > sp.x0 - kShellRadius - kMargin &&
            x < sp.x1 + kShellRadius + kMargin)
          return true;
      return false;
    };
    if (rowZ < 1e8f && blocked(want)) {
      float bestX = want, bestCost = 1e9f;
      for (float x = -kHalfWidth; x <= kHalfWidth; x += 0.05f)
        if (!blocked(x) && std::abs(x - p.x) + std::abs(x - want) < bestCost)
          bestCost = std::abs(x - p.x) + std::abs(x - want), bestX = x;
      want = bestX;
    }
    drag(in, size, want - p.x, shell->SwipeRatio());
    return true;
  }

  void releaseSteering(engine::input::Input& in) {
    if (!fingerDown_) return;
    in.push(InputEvent::touchUp(kSteerFinger, finger_));
    fingerDown_ = false;
  }

  // Plans from the hero's slice over the look-ahead, best value first, and steers one step of
  // that plan.
  void steer(engine::input::Input& in, glm::vec2 size) {
    auto* pc = PlayerController::Instance();
    if (!pc || !map_ || pc->IsDead()) return;
    const glm::vec3 hero = pc->transform().position();
    const float speed = pc->getComponent<PlayerMover>()
                            ? std::max(pc->getComponent<PlayerMover>()->CurrentMovementSpeed(), 4.f)
                            : survey_.speed;
    const int k = LaneMap::reach(speed, kLateralSpeed);
    const int s0 = std::max(0, map_->sliceOf(hero.z));
    const int n = std::min(int(value_.size()), map_->slices() - s0);
    if (n < 2) return;
    fillRewards(s0, n, pc->Attack());
    // Backwards: the best a path can still collect from each cell.
    for (int c = 0; c < LaneMap::kCells; ++c)
      value_[n - 1][c] = map_->open(s0 + n - 1, c) ? reward_[n - 1][c] : kNegInf;
    for (int i = n - 2; i >= 0; --i)
      for (int c = 0; c < LaneMap::kCells; ++c) {
        if (!map_->open(s0 + i, c)) {
          value_[i][c] = kNegInf;
          continue;
        }
        float best = kNegInf;
        for (int d = -k; d <= k; ++d) {
          const int t = c + d;
          if (t < 0 || t >= LaneMap::kCells) continue;
          best = std::max(best, value_[i + 1][t] - 0.002f * std::abs(d));
        }
        value_[i][c] = best + reward_[i][c];
      }
    // Follow the plan as far as the hero runs this frame: the cell each step of the best path
    // goes to (steering is instant, so going further ahead would cut corners round hazards).
    const float dt = engine::Engine::get().time().deltaTime();
    const int steps = std::clamp(int(std::ceil(speed * dt / LaneMap::kSlice)), 1, n - 1);
    int c = LaneMap::cellOf(hero.x);
    for (int i = 1; i <= steps; ++i) {
      int bestCell = c;
      float best = kNegInf;
      for (int d = -k; d <= k; ++d) {
        const int t = c + d;
        if (t < 0 || t >= LaneMap::kCells) continue;
        const float v = value_[i][t] - 0.002f * std::abs(d);
        if (v > best) best = v, bestCell = t;
      }
      c = bestCell;
    }
    drag(in, size, LaneMap::xOf(c) - hero.x, kSteerRatio);
  }

  // What passing through each cell is worth: the attack a gate adds (for the hero's attack
  // now), coins, a margin from closed cells; jumpers are left alone (their flight is not
  // planned).
  void fillRewards(int s0, int n, int attack) {
    // Keep off the edges of open stretches: a cell a few cells beside a closed one costs a
    // little, and so does a cell that closes within the next metres (the plan moves out of the
    // way early instead of at the last slice).
    constexpr int kMargin = 6, kAhead = 8;
    std::fill(closedAhead_.begin(), closedAhead_.end(), 1000);
    for (int i = n - 1; i >= 0; --i)
      for (int c = 0; c < LaneMap::kCells; ++c) {
        closedAhead_[c] = map_->open(s0 + i, c) ? closedAhead_[c] + 1 : 0;
        reward_[i][c] = closedAhead_[c] > 0 && closedAhead_[c] <= kAhead
                            ? -0.03f * float(kAhead + 1 - closedAhead_[c])
                            : 0.f;
      }
    for (int i = 0; i < n; ++i) {
      auto& row = reward_[i];
      int lastClosed = -1000;
      for (int c = 0; c < LaneMap::kCells; ++c) {
        if (!map_->open(s0 + i, c)) lastClosed = c;
        row[c] -= 0.02f * float(std::max(0, kMargin - (c - lastClosed)));
      }
      lastClosed = 1000;
      for (int c = LaneMap::kCells - 1; c >= 0; --c) {
        if (!map_->open(s0 + i, c)) lastClosed = c;
        row[c] -= 0.02f * float(std::max(0, kMargin - (lastClosed - c)));
      }
    }
    const float z0 = map_->zOf(s0), z1 = map_->zOf(s0 + n - 1);
    const float r = LaneMap::kHeroRadius;
    auto mark = [&](float x0, float x1, float z, float worth) {
      if (z < z0 || z > z1) return;
      const int i = map_->sliceOf(z) - s0;
      if (i < 0 || i >= n) return;
      for (int c = 0; c < LaneMap::kCells; ++c)
        if (LaneMap::xOf(c) > x0 && LaneMap::xOf(c) < x1)
          reward_[i][c] = std::max(reward_[i][c], 0.f) + worth;
    };
    for (auto& g : survey_.gates) {
      // A gate's worth: what it adds, and a small part of the gate's value so that a full-width
      // row never ties.
      const float gain = float(g.apply(attack) - attack);
      // The hero's centre well inside the gate: its body is sure to cross the gate's volume.
      mark(g.x0 + 0.1f, g.x1 - 0.1f, g.z, 1.f + gain);
    }
    for (auto& j : survey_.jumpers)
      for (float z = j.z0 - 1.f; z <= j.z1 + 0.5f; z += LaneMap::kSlice)
        mark(j.x0 - r, j.x1 + r, z, -20.f);
  }

  // Moves the steering finger so that what follows it (metres per pixel per second: `ratio`)
  // goes dx sideways this frame.
  void drag(engine::input::Input& in, glm::vec2 size, float dx, float ratio) {
    const float dt = engine::Engine::get().time().deltaTime();
    if (dt <= 0.f || ratio <= 0.f) return;
    const float pixels = std::clamp(dx / (ratio * dt), -size.x * 0.2f, size.x * 0.2f);
    const float margin = size.x * 0.05f;
    if (!fingerDown_ || finger_.x + pixels < margin || finger_.x + pixels > size.x - margin) {
      // Start a fresh drag in the middle of the lower screen (lifting the finger first).
      releaseSteering(in);
      finger_ = {size.x * 0.5f, size.y * 0.75f};
      in.push(InputEvent::touchDown(kSteerFinger, finger_));
      fingerDown_ = true;
      return;
    }
    if (std::abs(pixels) < 0.5f) return;
    finger_.x += pixels;
    in.push(InputEvent::touchMove(kSteerFinger, finger_));
  }

  std::function<glm::vec2()> screenSize_;
  GameMaster* level_ = nullptr;
  long long levelFrame_ = 0;
  bool tapping_ = false, fingerDown_ = false;
  glm::vec2 finger_{0.f}, tapAt_{0.f};
  engine::Ref<UIBossHighStriker> meter_;
  std::vector<engine::Ref<EndgameCollectible>> walls_;
  struct WallSpan {
    float x0, x1, z;
    int multi;
  };
  std::vector<WallSpan> spans_;
  levels::TrackSurvey survey_;
  std::optional<LaneMap> map_;
  std::vector<std::vector<float>> value_, reward_;
  std::vector<int> closedAhead_ = std::vector<int>(LaneMap::kCells, 0);
};

}  // namespace

std::function<void(long long, engine::input::Input&)> autoplayScript(
    std::function<glm::vec2()> screenSize) {
  auto bot = std::make_shared<Bot>(std::move(screenSize));
  return [bot](long long frame, engine::input::Input& in) { bot->frame(frame, in); };
}
