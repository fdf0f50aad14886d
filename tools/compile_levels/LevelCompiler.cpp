/*
 * Turns one level description into the JSON of a scene, and that JSON into text with a stable
 * layout. A Compiler serves a single description: it reads the length first, because gaps and
 * items are checked against it, then collects pits and items in one list and gate labels in
 * another. The ground, the trees and the changes to the shared level are worked out afterwards
 * from the stored length, speed and gaps. Each object read from the description goes through a
 * Reader, which remembers the keys asked for so that leftovers can be refused at the end. Writing
 * the text is a separate step that needs just the finished scene.
 */
#include "LevelCompiler.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/ContentError.h"

using nlohmann::json;

namespace levels {
namespace {

// The track is centred on x = 0, so its edges lie at -1.6 and 1.6. Several error messages spell
// these numbers out and have to change with this constant.
constexpr float kTrackWidth = 3.2f;
constexpr float kHalfWidth = kTrackWidth / 2.f;
constexpr float kGroundBefore = 10.f;   // ground behind the start line
constexpr float kEndgameGround = 45.f;  // ground past the braking point, under the boss area
const json kGroundColour = {0.97, 0.72, 0.45, 1};

// How a moving hazard's template is placed for a description's "x" (where it strikes), and the
// strip its motion sweeps (drawn as a translucent guide the player learns to read).
struct MovingHazard {
  // The rows of the table below fill these fields by position, so their order matters. A Vertical
  // Hammer with x = 1 has its template at 1 - 2.3 = -1.3 and its guide centred at 1 - 0.9 = 0.1;
  // the guide is 2.8 wide and so covers -1.3 to 1.5.
  float templateDx = 0, y = 0;     // template position relative to the strike point
  float guideDx = 0, guideDz = 0;  // guide centre relative to the strike point
  float guideW = 1, guideL = 1;    // guide size across and along the track
};
const std::map<std::string, MovingHazard>& movingHazards() {
  static const std::map<std::string, MovingHazard> m = {
      {"Bouncing Ball", {0, 0, 0, 0, 1.3f, 1.3f}},
      {"Rotating Axe", {-0.5f, 3, -0.5f, 0, 4.8f, 0.5f}},
      {"Horizontal Hammer", {0, 0, 0, 0, 2.3f, 0.5f}},
      {"Cylinder Obstacle", {0, 0, 0.75f, 0, 2.5f, 1.2f}},
      {"Vertical Hammer", {-2.3f, 0, -0.9f, 0, 2.8f, 0.8f}},
      {"Obstacle Saw Horizontal", {0, 0, 0.75f, 0, 2.6f, 0.4f}},
      {"Flat Cylinder", {0, 0, 0, 1.5f, 1.3f, 4.3f}},
      {"Obstacle Saw Up Down", {0, 0, 0, 0, 1.1f, 0.25f}},
  };
  return m;
}
// Items placed as their template stands, with no fields of their own.
const std::set<std::string>& plainItems() {
  static const std::set<std::string> s = {"Obstacle Wall", "Obstacle Fence", "Key",
                                          "Mushroom",      "Jumper",         "Speed Zone"};
  return s;
}

// Positions in millimetres: the text stays short and the same on every machine.
double round3(double v) { return std::round(v * 1000.0) / 1000.0 + 0.0; }
// Rounding also hides the float to double conversion: 3.2f would otherwise be written as
// 3.200000047683716. Adding 0.0 in round3 turns a negative zero into plain zero, so "-0.0" does
// not appear in the text.
json vec(double x, double y, double z) { return json::array({round3(x), round3(y), round3(z)}); }

// One slab of ground, given by its centre and its size. It is 1 thick and centred at y = -0.5,
// which puts its top at y = 0, the height at which items are placed. Collider and mesh get the
// same size, so what is seen is what carries.
json box(const std::string& name, float x, float z, float w, float l) {
  return {{"name", name},
          {"layer", "Ground"},
          {"position", vec(round3(x), -0.5f, round3(z))},
          {"components",
           json::array({{{"type", "BoxCollider"}, {"size", vec(round3(w), 1, round3(l))}}})},
          {"children", json::array({{{"name", "Mesh"},
                                     {"scale", vec(round3(w), 1, round3(l))},
                                     {"components", json::array({{{"type", "MeshRenderer"},
                                                                  {"primitive", "Box"},
                                                                  {"color", kGroundColour}}})}}})}};
}

// Reads one description's fields, reporting the file, the item and the field.
class Reader {
 public:
  // Keeps a reference to the JSON, not a copy, so the object read must outlive the Reader.
  Reader(const json& j, std::string file, std::string where)
      : j_(j), file_(std::move(file)), where_(std::move(where)) {
    // An item or gap written as a list or a bare number stops here with its place in the file,
    // before a field is looked up.
    if (!j_.is_object()) fail("", "expected an object");
  }
  // Being noreturn, it lets the readers below go on as if the checked condition held, with no
  // return value to make up for the failing case.
  [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
    throw engine::ContentError(file_, where_, field, problem);
  }
  bool has(const std::string& k) const { return j_.contains(k); }
  // A field without a default is required; with one, a missing field gives the default. A field
  // that is present but of the wrong type fails in both cases and never falls back to the default.
  float number(const std::string& k, std::optional<float> def = std::nullopt) {
    // Marked before the lookup, so the key counts as known whether or not the description has it.
    seen_.insert(k);
    auto it = j_.find(k);
    if (it == j_.end()) {
      if (!def) fail(k, "missing field");
      return *def;
    }
    if (!it->is_number()) fail(k, "expected a number");
    const double v = it->get<double>();
    // The range is tested on the double, before the value is narrowed to float.
    if (!std::isfinite(v) || std::abs(v) > 1e5) fail(k, "number out of range");
    return float(v);
  }
  // Works as number does, but takes only values written as whole numbers: 3 passes, while 3.0 is a
  // floating-point value to the JSON library and is refused.
  int integer(const std::string& k, std::optional<int> def = std::nullopt) {
    seen_.insert(k);
    auto it = j_.find(k);
    if (it == j_.end()) {
      if (!def) fail(k, "missing field");
      return *def;
    }
    if (!it->is_number_integer()) fail(k, "expected a whole number");
    // Read into a wider type first, so that 3000000000 is reported as out of range and not cut
    // down to some other int.
    const auto v = it->get<long long>();
    if (v < -100000 || v > 100000) fail(k, "number out of range");
    return int(v);
  }
  std::string text(const std::string& k, std::optional<std::string> def = std::nullopt) {
    seen_.insert(k);
    auto it = j_.find(k);
    if (it == j_.end()) {
      if (!def) fail(k, "missing field");
      return *def;
    }
    if (!it->is_string()) fail(k, "expected text");
    return it->get<std::string>();
  }
  // A missing list reads as an empty one. The result is a reference, either into the description
  // or to the static empty array, so it stays valid after the call.
  const json& list(const std::string& k) {
    seen_.insert(k);
    static const json empty = json::array();
    auto it = j_.find(k);
    if (it == j_.end()) return empty;
    if (!it->is_array()) fail(k, "expected a list");
    return *it;
  }
  // To be called once the last field has been read, since a key not yet asked for counts as
  // unknown. This catches misspelt optional fields, which would otherwise silently take their
  // defaults. Keys starting with two underscores are let through as notes.
  void finish() const {
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!seen_.count(it.key()) && it.key().rfind("__", 0) != 0) fail(it.key(), "unknown field");
  }
  const std::string& file() const { return file_; }

 private:
  const json& j_;
  std::string file_, where_;
  std::set<std::string> seen_;
};

// A hole in the ground in metres: from and to run along the track, x0 and x1 across it.
struct Gap {
  float from, to, x0, x1;
};

// Good for one compile only: the gaps, the content, the labels and the name counters build up as
// it reads and are not reset.
class Compiler {
 public:
  Compiler(std::string file, const json& frame) : file_(std::move(file)), frame_(frame) {}

  json compile(const json& d) {
    Reader r(d, file_, "");
    // Must be read before the gaps and items, whose checks compare against length_.
    length_ = r.number("length");
    if (length_ < 30 || length_ > 2000) r.fail("length", "a track runs 30 to 2000 m");
    const std::string comment = r.text("about", std::string());
    // Zero stands for "not given": it skips the range check, and levelFrame then leaves the hero's
    // speed as the template has it.
    speed_ = r.number("speed", 0.f);
    if (speed_ != 0.f && (speed_ < 8 || speed_ > 30)) r.fail("speed", "the hero runs 8 to 30 m/s");
    // Gaps come before items, so the pits stand first in the content list.
    readGaps(r.list("gaps"));
    const json& items = r.list("items");
    for (size_t i = 0; i < items.size(); ++i) readItem(items[i], i);
    // All top-level fields have been read by now, so an unknown one is reported before the scene
    // is built.
    r.finish();

    json scene;
    scene["__comment"] = "Made by tools/compile_levels from levels/" + leaf(file_) +
                         ": edit that file and run the tool, not this one. " + comment;
    json objects = json::array();
    objects.push_back(levelFrame());
    objects.push_back({{"name", "Track"}, {"children", ground()}});
    // Gates and check points refer to their parts by paths that start with "Track Content/", and
    // gates to their labels with "Gate Labels/". Renaming either object here breaks those
    // references.
    objects.push_back({{"name", "Track Content"}, {"children", content_}});
    // A level without gates gets no label canvas at all.
    if (!labels_.empty())
      objects.push_back({{"name", "Gate Labels"},
                         {"__comment", "The gates' values over their panels."},
                         {"components", json::array({{{"type", "Canvas"}, {"sortingOrder", -1}}})},
                         {"children", labels_}});
    objects.push_back({{"name", "Scenery"}, {"children", scenery()}});
    scene["objects"] = std::move(objects);
    return scene;
  }

 private:
  // Gives what follows the last slash, or the whole string when there is none: "levels/Level
  // 3.json" becomes "Level 3.json".
  static std::string leaf(const std::string& f) {
    auto s = f.find_last_of('/');
    return s == std::string::npos ? f : f.substr(s + 1);
  }

  // Each gap is used twice: stored for ground, which leaves the hole, and added to the content as
  // a Pit whose trigger fills that hole. Without x0 and x1 a gap takes the full width of the
  // track.
  void readGaps(const json& gaps) {
    for (size_t i = 0; i < gaps.size(); ++i) {
      Reader g(gaps[i], file_, "gaps[" + std::to_string(i) + "]");
      Gap gap{g.number("from"), g.number("to"), g.number("x0", -kHalfWidth),
              g.number("x1", kHalfWidth)};
      g.finish();
      if (gap.to <= gap.from) g.fail("to", "a gap ends after it starts");
      // At least 5 m of solid track stay before the first gap and after the last.
      if (gap.from < 5 || gap.to > length_ - 5) g.fail("from", "a gap lies within the track");
      if (gap.x1 <= gap.x0 || gap.x0 < -kHalfWidth || gap.x1 > kHalfWidth)
        g.fail("x0", "a gap lies across the track, between -1.6 and 1.6");
      // Only the distance along the track is compared. Gaps of 10 to 20 and 20 to 30 may touch,
      // but two gaps side by side at the same distance are refused, because ground lays its strips
      // around one gap at a time.
      for (auto& o : gaps_)
        if (gap.from < o.to && o.from < gap.to) g.fail("from", "gaps overlap");
      gaps_.push_back(gap);
      // Numbered by place in the description, not by distance, since the sorting comes later.
      const std::string name = "Pit " + std::to_string(i + 1);
      // A gap from 40 to 46 with x0 = 0 and x1 = 1.6 puts the pit at x = 0.8, z = 43, with a
      // trigger 1.6 wide and 6 long. The trigger is 3.7 high around y = -2.15, so it reaches from
      // -0.3 down to -4.
      const float cx = (gap.x0 + gap.x1) / 2, cz = (gap.from + gap.to) / 2;
      content_.push_back(
          {{"template", "Pit"},
           {"name", name},
           {"position", vec(round3(cx), 0, round3(cz))},
           {"overrides",
            json::array(
                {{{"path", "Trigger"},
                  {"__comment", "From just under the track down: a late drop falls too."},
                  {"position", vec(0, -2.15f, 0)},
                  {"components", json::array({{{"type", "BoxCollider"},
                                               {"size", vec(round3(gap.x1 - gap.x0), 3.7f,
                                                            round3(gap.to - gap.from))}}})}}})}});
    }
    // ground walks the gaps from the start to the end and relies on this order.
    std::sort(gaps_.begin(), gaps_.end(), [](auto& a, auto& b) { return a.from < b.from; });
  }

  void readItem(const json& j, size_t i) {
    std::string where = "items[" + std::to_string(i) + "]";
    // The raw JSON is looked at before a Reader exists so that its errors can say "items[3]
    // (Gate)". Both type checks are needed because nothing about the item has been verified yet.
    if (j.is_object() && j.contains("item") && j["item"].is_string())
      where += " (" + j["item"].get<std::string>() + ")";
    Reader r(j, file_, where);
    const std::string item = r.text("item");
    const float at = r.number("at");
    const float x = r.number("x", 0.f);
    if (at < 0 || at > length_) r.fail("at", "an item stands on the track, 0 to its length");
    if (std::abs(x) > kHalfWidth) r.fail("x", "an item stands on the track, -1.6 to 1.6");
    // The default name is built even when the description gives one, so a named item still uses up
    // a number: if the second of three Keys has its own name, the third is "Key 3".
    const std::string name = r.text("name", item + " " + std::to_string(++count_[item]));
    if (item == "Gate") {
      gate(r, name, at, x);
    } else if (item == "On Way Enemy") {
      const int power = r.integer("power");
      if (power < 1) r.fail("power", "an enemy has a power of 1 or more");
      content_.push_back(
          {{"template", item},
           {"name", name},
           {"position", vec(x, 0, at)},
           {"components", json::array({{{"type", "OnWayEnemyController"}, {"attack", power}}})}});
    } else if (item == "Gold") {
      // A row becomes separate coins. With count 3, at 20 and the default spacing they stand at
      // 20, 21.5 and 23 and are named with the endings .1, .2 and .3; a single coin keeps the
      // plain name.
      const int n = r.integer("count", 1);
      const float spacing = r.number("spacing", 1.5f);
      if (n < 1 || n > 50) r.fail("count", "1 to 50 coins in a row");
      for (int k = 0; k < n; ++k)
        content_.push_back({{"template", "Gold"},
                            {"name", n == 1 ? name : name + "." + std::to_string(k + 1)},
                            {"position", vec(x, 0, round3(at + k * spacing))}});
    } else if (item == "Check Point") {
      checkPoint(name, at);
    } else if (item == "Tutorial Area") {
      tutorial(name, at);
    } else if (auto m = movingHazards().find(item); m != movingHazards().end()) {
      // Such an item gives two objects, the hazard and its guide, both offset from the strike
      // point so that the description's x stays the place to avoid.
      const MovingHazard& h = m->second;
      content_.push_back({{"template", item},
                          {"name", name},
                          {"position", vec(round3(x + h.templateDx), h.y, at)}});
      content_.push_back({{"template", "Motion Guide"},
                          {"name", name + " Guide"},
                          {"position", vec(round3(x + h.guideDx), 0, round3(at + h.guideDz))},
                          {"scale", vec(h.guideW, 1, h.guideL)}});
    } else if (plainItems().count(item)) {
      content_.push_back({{"template", item}, {"name", name}, {"position", vec(x, 0, at)}});
    } else {
      r.fail("item", "unknown item \"" + item + "\"");
    }
    // Comes after the branches because each reads its own fields: a "width" is accepted on a Gate,
    // but is an unknown field on a Key.
    r.finish();
  }

  // The Reader is passed by reference so that the fields read here count as seen when readItem
  // calls finish.
  void gate(Reader& r, const std::string& name, float at, float x) {
    const std::string value = r.text("value");
    const float width = r.number("width", kTrackWidth);
    if (width < 0.8f || width > kTrackWidth) r.fail("width", "a gate is 0.8 to 3.2 m wide");
    // The length test comes first and protects the look at the first character. At most four
    // digits may follow the sign, so the conversion below gets digits only and cannot overflow;
    // the largest value is 9999.
    if (value.size() < 2 || (value[0] != '+' && value[0] != 'x') ||
        value.find_first_not_of("0123456789", 1) != std::string::npos || value.size() > 5)
      r.fail("value", "a gate adds (\"+10\") or multiplies (\"x2\")");
    const int v = std::stoi(value.substr(1));
    // Zero has passed the digit test, as in "+0" or "x000", and is refused here.
    if (v < 1) r.fail("value", "a gate's value is 1 or more");
    const bool add = value[0] == '+';
    // The gate's full path in the scene; the references to its parts are built from it.
    const std::string p = "Track Content/" + name;
    const json colour = add ? json{0.2, 0.85, 0.5, 0.55} : json{0.2, 0.6, 1, 0.55};
    // The posts stand 5 cm outside the panel's edges: for a width of 3.2 their centres are at
    // -1.65 and 1.65.
    const float post = width / 2 + 0.05f;
    // The positions of the children are relative to the panel at y = 1.5. The sheet is 1.6 high
    // and spans 0.7 to 2.3; the posts are 3 high around 0.8, so their tops are level with it and
    // their feet go below the ground.
    json panel = {
        {"name", "Panel"},
        {"position", vec(0, 1.5f, 0)},
        {"children", json::array({{{"name", "Mesh"},
                                   {"scale", vec(round3(width), 1.6f, 0.08f)},
                                   {"components", json::array({{{"type", "MeshRenderer"},
                                                                {"primitive", "Box"},
                                                                {"color", colour},
                                                                {"transparent", true}}})}},
                                  {{"name", "Mesh Post L"},
                                   {"position", vec(round3(-post), -0.7f, 0)},
                                   {"scale", vec(0.12f, 3, 0.12f)},
                                   {"components", json::array({{{"type", "MeshRenderer"},
                                                                {"primitive", "Box"},
                                                                {"color", {1, 1, 1, 1}}}})}},
                                  {{"name", "Mesh Post R"},
                                   {"position", vec(round3(post), -0.7f, 0)},
                                   {"scale", vec(0.12f, 3, 0.12f)},
                                   {"components", json::array({{{"type", "MeshRenderer"},
                                                                {"primitive", "Box"},
                                                                {"color", {1, 1, 1, 1}}}})}}})}};
    const std::string label = "Gate Labels/" + name + " Label";
    // The component finds its panel, trigger, effect and label by path, and the trigger points
    // back to the gate. A child renamed below has to be renamed in these paths too.
    content_.push_back(
        {{"name", name},
         {"position", vec(x, 0, at)},
         {"components", json::array({{{"type", "EmpoweringPanel"},
                                      {"empoweringType", add ? "ADD" : "MULTIPLY"},
                                      {"empoweringValue", v},
                                      {"empoweringPanelTriggerer", {{"object", p + "/Trigger"}}},
                                      {"visibleParts", json::array({{{"object", p + "/Panel"}},
                                                                    {{"object", label}}})},
                                      {"empoweringFX", {{"object", p + "/FX"}}},
                                      {"onPlayerReviving", {{"asset", "Player reviving"}}},
                                      {"powerText", {{"object", label}}}}})},
         {"children",
          json::array({panel,
                       {{"name", "FX"}, {"active", false}},
                       {{"name", "Trigger"},
                        {"position", vec(0, 1, 0)},
                        {"components", json::array({{{"type", "BoxCollider"},
                                                     {"isTrigger", true},
                                                     {"size", vec(round3(width), 2, 0.4f)}},
                                                    {{"type", "EmpoweringPanelTriggerer"},
                                                     {"empoweringPanel", {{"object", p}}}}})}}})}});
    // The label lives under the shared canvas and not under its gate, so it follows the panel
    // through its target path. Its text stays empty here; the value is stored in the gate, which
    // names this label as its powerText.
    labels_.push_back(
        {{"name", name + " Label"},
         {"components",
          json::array(
              {{{"type", "RectTransform"}, {"sizeDelta", {360, 160}}},
               {{"type", "Text"}, {"text", ""}, {"fontSize", 130}, {"colour", {1, 1, 1, 1}}},
               {{"type", "WorldLabel"},
                {"target", {{"object", p + "/Panel"}}},
                {"worldHeight", 1.1}}})}});
  }

  // The trigger spans the full track width, so it is met whatever the hero's sideways position.
  // Respawn has no position of its own and therefore stands at the check point. The pole is at x =
  // -1.8, just outside the track edge, and the flag reaches from there to -1.3.
  void checkPoint(const std::string& name, float at) {
    const std::string p = "Track Content/" + name;
    content_.push_back(
        {{"name", name},
         {"position", vec(0, 0, at)},
         {"components", json::array({{{"type", "PlayerDynamicCheckPoint"},
                                      {"respawnPoint", {{"object", p + "/Respawn"}}},
                                      {"targetLane", 0}}})},
         {"children",
          json::array({{{"name", "Respawn"}},
                       {{"name", "Trigger"},
                        {"tag", "Check Point"},
                        {"position", vec(0, 1, 0)},
                        {"components", json::array({{{"type", "BoxCollider"},
                                                     {"size", vec(kTrackWidth, 2, 0.4f)},
                                                     {"isTrigger", true}},
                                                    {{"type", "DynamicCheckpointCollider"}}})}},
                       {{"name", "Mesh Flag Pole"},
                        {"position", vec(-1.8f, 0.8f, 0)},
                        {"scale", vec(0.15f, 0.8f, 0.15f)},
                        {"components", json::array({{{"type", "MeshRenderer"},
                                                     {"primitive", "Cylinder"},
                                                     {"color", {1, 0.85, 0.2, 1}}}})}},
                       {{"name", "Mesh Flag"},
                        {"position", vec(-1.55f, 1.4f, 0)},
                        {"scale", vec(0.5f, 0.3f, 0.03f)},
                        {"components", json::array({{{"type", "MeshRenderer"},
                                                     {"primitive", "Box"},
                                                     {"color", {1, 0.3, 0.3, 1}}}})}}})}});
  }

  // Apart from the name and the distance every tutorial area is the same. Its trigger is as wide
  // as the track and 2 high, resting on the ground.
  void tutorial(const std::string& name, float at) {
    content_.push_back(
        {{"name", name},
         {"position", vec(0, 0, at)},
         {"components",
          json::array({{{"type", "TutorialArea"},
                        {"timeScale", 0.2},
                        {"affectDuration", 1.0},
                        {"onTryingToChangeLaneGameEvent", {{"asset", "Changing lane"}}},
                        {"showingTutUI", {{"asset", "Tutorial shown"}}}}})},
         {"children",
          json::array({{{"name", "Trigger"},
                        {"position", vec(0, 1, 0)},
                        {"components", json::array({{{"type", "BoxCollider"},
                                                     {"size", vec(kTrackWidth, 2, 0.4f)},
                                                     {"isTrigger", true}},
                                                    {{"type", "TutorialTriggerer"}}})}}})}});
  }

  // Full-width ground from behind the start to under the boss area, with the gaps cut out.
  json ground() const {
    json out = json::array();
    // z is the distance up to which ground has been laid so far.
    float z = -kGroundBefore;
    int n = 0;
    auto piece = [&](float x0, float x1, float z0, float z1) {
      // Pieces under 5 cm are dropped: this removes the empty side strips of a full-width gap and
      // the empty slab between two touching gaps. The number goes up only for pieces that are
      // made, so the names have no holes.
      if (x1 - x0 < 0.05f || z1 - z0 < 0.05f) return;
      out.push_back(
          box("Ground " + std::to_string(++n), (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0));
    };
    // With a length of 100 and one gap from 40 to 46, x0 = 0 and x1 = 1.6, this gives a full slab
    // from -10 to 40 and a left strip from -1.6 to 0 beside the gap. The right strip has no width
    // and is dropped, and the last slab runs from 46 to 145.
    for (auto& g : gaps_) {
      piece(-kHalfWidth, kHalfWidth, z, g.from);
      piece(-kHalfWidth, g.x0, g.from, g.to);
      piece(g.x1, kHalfWidth, g.from, g.to);
      z = g.to;
    }
    piece(-kHalfWidth, kHalfWidth, z, length_ + kEndgameGround);
    return out;
  }

  json scenery() const {
    json out = json::array();
    // The offsets alternate between left and right and all lie well outside the track. They are a
    // fixed cycle and not random, because a check compares the scene with the text compiled anew.
    const float xs[] = {-7.0f, 7.7f, -5.6f, 7.0f, -6.3f, 8.4f};
    int i = 0;
    // One tree every 9 m until 20 m past the end: a length of 100 gives 14 trees, the last at 117.
    for (float z = 0; z <= length_ + 20; z += 9, ++i)
      out.push_back(
          {{"name", "Tree " + std::to_string(i)},
           {"position", vec(xs[i % 6], -1, z)},
           {"children",
            json::array({{{"name", "Trunk"},
                          {"position", vec(0, 1, 0)},
                          {"scale", vec(0.35f, 1, 0.35f)},
                          {"components", json::array({{{"type", "MeshRenderer"},
                                                       {"primitive", "Cylinder"},
                                                       {"color", {0.5, 0.32, 0.15, 1}}}})}},
                         {{"name", "Crown"},
                          {"position", vec(0, 2.6f, 0)},
                          {"scale", vec(2, 2, 2)},
                          {"components", json::array({{{"type", "MeshRenderer"},
                                                       {"primitive", "Sphere"},
                                                       {"color", {0.25, 0.65, 0.3, 1}}}})}}})}});
    return out;
  }

  // The shared level with everything from its braking point on moved to this track's end.
  json levelFrame() const {
    const json& root = frame_.at("object");
    // Stays negative when no trigger is found. The z is the trigger's own, without that of Endgame
    // added, so it is a distance in the level only while Endgame itself stands at z = 0.
    float braking = -1;
    for (auto& ch : root.value("children", json::array()))
      if (ch.value("name", "") == "Endgame")
        for (auto& e : ch.value("children", json::array()))
          if (e.value("name", "") == "Braking Trigger") braking = e.at("position")[2].get<float>();
    if (braking < 0)
      throw engine::ContentError("templates/Level.json", "Endgame/Braking Trigger", "position",
                                 "the shared level needs its braking trigger");
    // How far the end moves: with the trigger at 100, a track of 140 shifts it by 40 and one of 80
    // by -20.
    const float shift = length_ - braking;
    json overrides = json::array();
    shiftFrom(root, "", 0, braking, shift, overrides);
    // The meadow is stretched, not shifted. For a mesh one unit long it reaches from -80 to 120 m
    // past the track's end, whatever the length.
    const float meadow = length_ + 200;
    overrides.push_back({{"path", "Meadow"},
                         {"position", vec(0, -1.05f, round3(length_ / 2 + 20))},
                         {"scale", vec(400, 1, round3(meadow))}});
    if (speed_ > 0)
      overrides.push_back(
          {{"path", "Hero"},
           {"components",
            json::array({{{"type", "PlayerMover"}, {"originMovementSpeed", round3(speed_)}}})}});
    return {{"template", "Level"}, {"name", "Level"}, {"overrides", overrides}};
  }

  // Walks the template's tree and adds one override for the topmost object of each branch that has
  // to move. It does not go into an object it has moved, since the children follow their parent
  // and would be shifted twice. parentZ is the sum of the z positions above; rotation and scale
  // are not taken into account.
  static void shiftFrom(const json& o, const std::string& path, float parentZ, float from,
                        float shift, json& out) {
    for (auto& ch : o.value("children", json::array())) {
      const std::string name = ch.value("name", "GameObject");
      // levelFrame writes the meadow's override itself; a second one for the same path must not
      // arise here.
      if (path.empty() && name == "Meadow") continue;
      const std::string p = path.empty() ? name : path + "/" + name;
      json pos = ch.value("position", vec(0, 0, 0));
      const float z = parentZ + pos[2].get<float>();
      // The endgame area moves as a whole; elsewhere what stands past the braking point moves.
      if (z >= from - 0.01f || p == "Endgame") {
        // A track whose end is already where the template has it needs no overrides.
        if (std::abs(shift) > 1e-4f) {
          // The shift is added to the local z, which is right because no parent has moved. With
          // braking at 100 and a shift of 40, a child at 50 in a group at 60 stands at 110 and
          // gets a local z of 90, which is 150 in the level.
          pos[2] = round3(pos[2].get<double>() + shift);
          out.push_back({{"path", p}, {"position", pos}});
        }
      } else if (!ch.contains("template")) {
        // A nested template instance that starts before the braking point stays where it is and is
        // not searched further.
        shiftFrom(ch, p, z, from, shift, out);
      }
    }
  }

  std::string file_;
  // A reference, so the template must outlive the Compiler.
  const json& frame_;
  float length_ = 0, speed_ = 0;
  std::vector<Gap> gaps_;
  json content_ = json::array(), labels_ = json::array();
  // How many items of each kind have been met, for the default names.
  std::map<std::string, int> count_;
};

// The indent is that of the object's own line; the lists inside go two and four spaces deeper.
void writeObject(std::ostringstream& s, const json& o, const std::string& indent) {
  // Keys in a fixed order; long lists one element a line.
  s << "{";
  bool first = true;
  std::vector<std::string> keys;
  for (auto& k : {"__comment", "template", "name"})
    if (o.contains(k)) keys.push_back(k);
  // The remaining keys follow in the JSON object's own order. The two long lists are held back and
  // written last.
  for (auto it = o.begin(); it != o.end(); ++it)
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end() && it.key() != "children" &&
        it.key() != "overrides")
      keys.push_back(it.key());
  for (auto& k : keys) {
    s << (first ? "" : ", ") << json(k).dump() << ": " << o[k].dump();
    first = false;
  }
  for (auto k : {"overrides", "children"}) {
    if (!o.contains(k)) continue;
    s << (first ? "" : ",") << "\n" << indent << "  " << json(k).dump() << ": [";
    const json& list = o[k];
    for (size_t i = 0; i < list.size(); ++i)
      s << "\n" << indent << "    " << list[i].dump() << (i + 1 < list.size() ? "," : "");
    s << "\n" << indent << "  ]";
    first = false;
  }
  s << "}";
}

}  // namespace

// A fresh Compiler for each call, so names and gaps of one level cannot leak into the next.
json compileLevel(const json& description, const std::string& file, const json& frame) {
  return Compiler(file, frame).compile(description);
}

// Writes just the comment and the objects: another top-level key added to the scene would not
// reach the text. Either of the two missing makes at throw. A change of spacing here alters every
// scene's text, so all committed scenes would then count as out of date.
std::string sceneText(const json& scene) {
  std::ostringstream s;
  s << "{\n  \"__comment\": " << scene.at("__comment").dump() << ",\n  \"objects\": [\n";
  const json& objects = scene.at("objects");
  for (size_t i = 0; i < objects.size(); ++i) {
    s << "    ";
    writeObject(s, objects[i], "    ");
    s << (i + 1 < objects.size() ? ",\n" : "\n");
  }
  s << "  ]\n}\n";
  return s.str();
}

}  // namespace levels
