/*
 * Turns JSON descriptions into live object trees, and writes reflected fields back out as JSON.
 * buildObject walks a description from the root down, makes each object, applies its fields and
 * components, then builds its children; an object that names a template is first built from that
 * template in a nested BuildContext. Components are filled through reflect(), which calls a
 * JsonFieldReader field by field. References to other objects can't be settled while the tree is
 * still growing, so the reader queues them as fixups, and resolveFixups has to run once the whole
 * tree exists. The object depth, template nesting and object budget travel through the contexts
 * and stop runaway content with a ContentError.
 */
#include "engine/core/ContentJson.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/json/JsonReader.h"

namespace engine {
namespace detail {
std::string demangle(const char* name) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so the owner must release it with std::free and
  // not delete.
  std::unique_ptr<char, void (*)(void*)> s(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                           std::free);
  // A name that can't be demangled comes back as it was given, so callers get some text in either
  // case.
  return status == 0 && s ? std::string(s.get()) : std::string(name);
}
}  // namespace detail

namespace content {
using nlohmann::json;

namespace {
const char* kindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "true/false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "a whole number";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "text";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// Whole numbers as the reader holds them (signed or unsigned), within [lo, hi].
bool wholeInRange(const json& j, int64_t lo, int64_t hi, int64_t& out) {
  // Unsigned values are compared as uint64_t first, because a value above INT64_MAX would turn
  // negative in the cast and could pass the check. With hi = 2147483647, the input 3000000000 fits
  // int64_t but is still refused by the second test. Callers must have checked is_number_integer()
  // before.
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > uint64_t(INT64_MAX) || int64_t(u) > hi) return false;
    out = int64_t(u);
    return out >= lo;
  }
  out = j.get<int64_t>();
  return out >= lo && out <= hi;
}

// A number a float can hold (a double beyond its range would be undefined as a float).
bool floatInRange(const json& j, float& out) {
  const double d = j.get<double>();
  // The negated comparison also refuses NaN, for which every ordered comparison is false. For
  // example, 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it is refused
  // before the cast.
  if (!(std::fabs(d) <= double(std::numeric_limits<float>::max()))) return false;
  out = float(d);
  return true;
}

// Climbs from target to base collecting names, then joins them in reverse. For a Stand under
// Endgame under base, parts holds Stand, Endgame and the result is "Endgame/Stand". The base
// itself gives ".", and its own name is never part of the path. If target is not below base, the
// climb ends at the topmost parent and the path starts there.
std::string pathOf(GameObject& base, GameObject& target) {
  if (&base == &target) return ".";
  std::vector<std::string> parts;
  for (Transform* t = &target.transform(); t && &t->gameObject() != &base; t = t->parent())
    parts.push_back(t->gameObject().name());
  std::string s;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) s += (s.empty() ? "" : "/") + *it;
  return s;
}
}  // namespace

// The argument order flips here: readJson takes the text first and the file name, used for
// messages, second.
json parseJsonText(const std::string& file, const std::string& text) {
  return engine::readJson(text, file);
}

json readJsonFile(const std::string& file) { return engine::readJsonFile(file); }

// ---------------------------------------------------------------- reader

JsonFieldReader::JsonFieldReader(BuildContext& ctx, const json& node, std::string where,
                                 GameObject* base, std::string fieldPrefix,
                                 std::vector<std::string> ignoredKeys)
    : ctx_(ctx), where_(std::move(where)), base_(base), ignored_(std::move(ignoredKeys)) {
  // The reader keeps a pointer to node, not a copy, so the JSON must outlive the reader.
  // fieldPrefix is the start of the field paths in errors; readComponent passes the component type
  // there.
  if (!node.is_object()) throw ContentError(ctx.file, where_, fieldPrefix, "expected an object");
  stack_.push_back({&node, std::move(fieldPrefix), {}, false, 0});
}

// An empty name means the current level itself. For the third entry of a list "items" it gives
// "items[2]"; a record opened on that entry takes this as its path, so its field "x" is reported
// as "items[2].x".
std::string JsonFieldReader::fieldPath(std::string_view n) const {
  const Level& l = stack_.back();
  if (n.empty()) return l.isArray ? l.path + "[" + std::to_string(l.index) + "]" : l.path;
  return l.path.empty() ? std::string(n) : l.path + "." + std::string(n);
}

void JsonFieldReader::failAt(std::string_view n, const std::string& problem) const {
  throw ContentError(ctx_.file, where_, fieldPath(n), problem);
}

// Finds the JSON value for a field, or null when the key is absent, in which case the io methods
// leave the field at its present value. Overrides depend on that. Inside a list the name is
// ignored and the current element is returned. The asked name is recorded even if absent, so that
// checkUnknown can tell read keys from unread ones.
const json* JsonFieldReader::lookup(std::string_view n) {
  Level& l = stack_.back();
  if (l.isArray) return &(*l.node)[l.index];
  if (n.empty()) return l.node;
  l.seen.emplace_back(n);
  auto it = l.node->find(std::string(n));
  return it == l.node->end() ? nullptr : &*it;
}

void JsonFieldReader::io(std::string_view n, bool& v) {
  if (auto* j = lookup(n)) {
    if (!j->is_boolean())
      failAt(n, std::string("wrong field type: expected true/false, got ") + kindOf(*j));
    v = j->get<bool>();
  }
}
void JsonFieldReader::io(std::string_view n, int& v) {
  if (auto* j = lookup(n)) {
    // is_number_integer holds for signed and unsigned values alike, but 3.0 is parsed as a
    // floating-point number and is refused here.
    if (!j->is_number_integer())
      failAt(n, std::string("wrong field type: expected a whole number, got ") + kindOf(*j));
    int64_t x = 0;
    if (!wholeInRange(*j, INT32_MIN, INT32_MAX, x)) failAt(n, "number out of range");
    v = int(x);
  }
}
void JsonFieldReader::io(std::string_view n, int64_t& v) {
  if (auto* j = lookup(n)) {
    if (!j->is_number_integer())
      failAt(n, std::string("wrong field type: expected a whole number, got ") + kindOf(*j));
    // The range is the full int64_t range, so the one way to fail is an unsigned value above
    // INT64_MAX, and v is still untouched then.
    if (!wholeInRange(*j, INT64_MIN, INT64_MAX, v)) failAt(n, "number out of range");
  }
}
void JsonFieldReader::io(std::string_view n, float& v) {
  if (auto* j = lookup(n)) {
    if (!j->is_number())
      failAt(n, std::string("wrong field type: expected a number, got ") + kindOf(*j));
    if (!floatInRange(*j, v)) failAt(n, "number out of range");
  }
}
void JsonFieldReader::io(std::string_view n, double& v) {
  if (auto* j = lookup(n)) {
    if (!j->is_number())
      failAt(n, std::string("wrong field type: expected a number, got ") + kindOf(*j));
    // No range check is needed, since the reader's numbers convert to double without leaving its
    // range. Whole numbers are accepted too.
    v = j->get<double>();
  }
}
void JsonFieldReader::io(std::string_view n, std::string& v) {
  if (auto* j = lookup(n)) {
    if (!j->is_string())
      failAt(n, std::string("wrong field type: expected text, got ") + kindOf(*j));
    v = j->get<std::string>();
  }
}

// Writes N floats starting at out, so the caller must pass the first of N adjacent floats, as the
// glm vectors provide. The list length must match exactly. A bad element throws after the earlier
// ones have been stored, so the target may be partly changed on failure.
template <int N>
void JsonFieldReader::readFloats(std::string_view n, float* out, const char* what) {
  auto* j = lookup(n);
  if (!j) return;
  if (!j->is_array() || j->size() != N)
    failAt(n, std::string("wrong field type: expected ") + what + ", got " + kindOf(*j));
  for (int i = 0; i < N; ++i) {
    if (!(*j)[i].is_number()) failAt(n, std::string("wrong field type: expected ") + what);
    if (!floatInRange((*j)[i], out[i])) failAt(n, "number out of range");
  }
}
void JsonFieldReader::io(std::string_view n, glm::vec2& v) {
  readFloats<2>(n, &v.x, "a list of 2 numbers");
}
void JsonFieldReader::io(std::string_view n, glm::vec3& v) {
  readFloats<3>(n, &v.x, "a list of 3 numbers");
}
void JsonFieldReader::io(std::string_view n, glm::vec4& v) {
  readFloats<4>(n, &v.x, "a list of 4 numbers");
}
void JsonFieldReader::io(std::string_view n, glm::quat& v) {
  auto* j = lookup(n);
  if (!j) return;
  if (j->is_array() && j->size() == 4) {
    float f[4];
    for (int i = 0; i < 4; ++i) {
      if (!(*j)[i].is_number()) failAt(n, "wrong field type: expected numbers");
      if (!floatInRange((*j)[i], f[i])) failAt(n, "number out of range");
    }
    // The list is ordered x, y, z, w, while the glm constructor takes w first, hence f[3] in
    // front. [0, 0, 0, 1] is no rotation. Normalizing makes the length irrelevant, so [0, 0, 0, 2]
    // gives the same result.
    v = glm::normalize(glm::quat(f[3], f[0], f[1], f[2]));
  } else if (j->is_array() && j->size() == 3) {
    float f[3];
    for (int i = 0; i < 3; ++i) {
      if (!(*j)[i].is_number()) failAt(n, "wrong field type: expected numbers");
      if (!floatInRange((*j)[i], f[i])) failAt(n, "number out of range");
    }
    // Three numbers are read as Euler angles, so the length of the list alone decides between the
    // two forms.
    v = eulerToQuat({f[0], f[1], f[2]});
  } else {
    failAt(n, std::string("wrong field type: expected Euler angles [x, y, z], got ") + kindOf(*j));
  }
}

void JsonFieldReader::ioEnum(std::string_view n, int& v,
                             const std::vector<std::string_view>& names) {
  auto* j = lookup(n);
  if (!j) return;
  // An enum may be given by index or by name. With three names, 0 to 2 are accepted and 3 is
  // refused with the allowed range in the message. Names must match exactly, including case.
  if (j->is_number_integer()) {
    int64_t x = -1;
    if (!wholeInRange(*j, 0, int64_t(names.size()) - 1, x))
      failAt(n, "value " + j->dump() + " is out of range (0 to " +
                    std::to_string(names.size() - 1) + ")");
    v = int(x);
    return;
  }
  if (!j->is_string())
    failAt(n, std::string("wrong field type: expected a name, got ") + kindOf(*j));
  const auto s = j->get<std::string>();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == s) {
      v = int(i);
      return;
    }
  std::string all;
  for (auto& x : names) all += (all.empty() ? "" : ", ") + std::string(x);
  failAt(n, "unknown value \"" + s + "\" (one of: " + all + ")");
}

// Reads an object reference: none, a live object of a copied tree ({"external": k}), or a path
// resolved once the whole tree exists. Returns the fixup to fill in, or none when done already.
Fixup* JsonFieldReader::objectReference(std::string_view n, const nlohmann::json& j,
                                        const std::function<void(GameObject*)>& assignNow) {
  if (j.is_null()) {
    assignNow(nullptr);
    return nullptr;
  }
  // The "external" form counts only when the context carries a list of externals; otherwise it
  // falls through to the format error below. The number is an index into that list, and an index
  // past its end assigns no object instead of failing.
  if (j.is_object() && j.contains("external") && ctx_.externals) {
    if (!j["external"].is_number_unsigned()) failAt(n, "\"external\" must be a whole number");
    const size_t k = j["external"].get<size_t>();
    assignNow(k < ctx_.externals->size() ? (*ctx_.externals)[k].get() : nullptr);
    return nullptr;
  }
  if (!j.is_object() || !j.contains("object") || !j["object"].is_string())
    failAt(n, std::string("wrong field type: expected {\"object\": \"path\"}, got ") + kindOf(j));
  Fixup f;
  f.path = j["object"].get<std::string>();
  // base_ decides later where the path starts: at that object if set, or among the scene's root
  // objects if null.
  f.base = base_;
  f.where = where_;
  f.field = fieldPath(n);
  ctx_.fixups.push_back(std::move(f));
  // The pointer leads into a vector, so the next queued fixup may invalidate it. Callers must fill
  // in the target at once and not keep it.
  return &ctx_.fixups.back();
}

// The fixup stores the address of v, so the field must stay where it is until resolveFixups has
// written to it. Moving or destroying its owner in between would leave the address dangling.
void JsonFieldReader::ioObject(std::string_view n, Ref<GameObject>& v) {
  if (auto* j = lookup(n))
    if (auto* f =
            objectReference(n, *j, [&](GameObject* g) { v = g ? g->ref() : Ref<GameObject>(); }))
      f->object = &v;
}

void JsonFieldReader::ioTransform(std::string_view n, Ref<Transform>& v) {
  if (auto* j = lookup(n))
    if (auto* f = objectReference(
            n, *j, [&](GameObject* g) { v = g ? g->transformRef() : Ref<Transform>(); }))
      f->transform = &v;
}

void JsonFieldReader::ioComponent(std::string_view n, ComponentSlot& slot) {
  auto* j = lookup(n);
  if (!j) return;
  // The callback runs for null and external references, where the object is already known. A path
  // reference skips it and continues below with a fixup.
  Fixup* f = objectReference(n, *j, [&](GameObject* g) {
    if (!g)
      slot.assign(nullptr);
    else
      slot.assignFromObject(*g);
  });
  if (!f) return;
  // The fixup gets its own copy of the slot because it is used after this call has returned.
  f->component = std::make_shared<ComponentSlot>(slot);
  // "component" is optional and names the type to pick on the target. Without it, resolveFixups
  // lets the slot choose a component from the object.
  if (j->contains("component")) {
    if (!(*j)["component"].is_string()) failAt(n, "\"component\" must name a component type");
    f->componentType = (*j)["component"].get<std::string>();
  }
}

void JsonFieldReader::ioAsset(std::string_view n, AssetSlot& slot) {
  auto* j = lookup(n);
  if (!j) return;
  if (j->is_null()) {
    slot.assign(nullptr);
    return;
  }
  if (!j->is_object() || !j->contains("asset") || !(*j)["asset"].is_string())
    failAt(n, std::string("wrong field type: expected {\"asset\": \"name\"}, got ") + kindOf(*j));
  const auto name = (*j)["asset"].get<std::string>();
  auto a = ctx_.assets.find(name);
  if (!a) failAt(n, "missing reference: no asset named \"" + name + "\"");
  // The slot refuses an asset of the wrong type by returning false, which becomes an error naming
  // both types. Null was handled above and clears the field.
  if (!slot.assign(a))
    failAt(n, "asset \"" + name + "\" is a " + a->typeName() + ", not a " + slot.expectedType);
}

void JsonFieldReader::ioTemplate(std::string_view n, std::shared_ptr<Template>& v) {
  auto* j = lookup(n);
  if (!j) return;
  if (j->is_null()) {
    v.reset();
    return;
  }
  if (!j->is_object() || !j->contains("template") || !(*j)["template"].is_string())
    failAt(n,
           std::string("wrong field type: expected {\"template\": \"name\"}, got ") + kindOf(*j));
  const auto name = (*j)["template"].get<std::string>();
  v = ctx_.assets.findTemplate(name);
  if (!v) failAt(n, "missing reference: no template named \"" + name + "\"");
}

// Returns false without opening a level when the key is absent, so endArray must follow only a
// true result; otherwise it would close the enclosing level.
bool JsonFieldReader::beginArray(std::string_view n, size_t& count) {
  auto* j = lookup(n);
  if (!j) return false;
  if (!j->is_array())
    failAt(n, std::string("wrong field type: expected a list, got ") + kindOf(*j));
  count = j->size();
  stack_.push_back({j, fieldPath(n), {}, true, 0});
  return true;
}
// Moves the open list level to this element; the next lookup returns it. The index must be below
// the count given by beginArray, since lookup uses it directly.
void JsonFieldReader::beginElement(size_t index) { stack_.back().index = index; }
void JsonFieldReader::endElement() {}
void JsonFieldReader::endArray() { stack_.pop_back(); }

bool JsonFieldReader::beginRecord(std::string_view n) {
  auto* j = lookup(n);
  if (!j) return false;
  // Null is treated like a missing record: the fields keep their values and no level is opened, so
  // endRecord must not be called.
  if (j->is_null()) return false;
  if (!j->is_object())
    failAt(n, std::string("wrong field type: expected an object, got ") + kindOf(*j));
  stack_.push_back({j, fieldPath(n), {}, false, 0});
  return true;
}
void JsonFieldReader::endRecord() {
  // The check must come before the pop: it needs this record's list of read keys, and with the
  // level still on the stack a nested record can't pass for the outermost one.
  checkUnknown(stack_.back());
  stack_.pop_back();
}

// Reports a key that no lookup asked for, which catches misspellings. If a record reads "speed"
// and the file says "sped", the field keeps its value and the error names "sped". The ignored keys
// apply at the outermost level alone, so a nested "type" must really be read.
void JsonFieldReader::checkUnknown(const Level& l) const {
  for (auto it = l.node->begin(); it != l.node->end(); ++it) {
    const auto& k = it.key();
    if (std::find(l.seen.begin(), l.seen.end(), k) != l.seen.end()) continue;
    if (stack_.size() == 1 && std::find(ignored_.begin(), ignored_.end(), k) != ignored_.end())
      continue;
    if (!k.empty() && k[0] == '_' && k.size() > 1 && k[1] == '_') continue;  // "__comment" keys
    throw ContentError(ctx_.file, where_, l.path.empty() ? k : l.path + "." + k, "unknown field");
  }
}

// Call this after the last field has been read and all levels are closed; any earlier and fields
// not yet asked for would be reported as unknown.
void JsonFieldReader::finish() { checkUnknown(stack_.front()); }

// ---------------------------------------------------------------- writer

JsonFieldWriter::JsonFieldWriter(json& out, GameObject* root,
                                 std::vector<Ref<GameObject>>& externals)
    : root_(root), externals_(externals) {
  // Whatever out held before is replaced. The writer keeps a pointer to it, so out must outlive
  // the writer and stay in place.
  out = json::object();
  stack_.push_back(&out);
}

// Inside a list the value is appended and the name dropped; inside an object it is stored under
// the name, replacing an earlier value. This mirrors how the reader's lookup treats names.
void JsonFieldWriter::put(std::string_view n, json v) {
  json& top = *stack_.back();
  if (top.is_array())
    top.push_back(std::move(v));
  else
    top[std::string(n)] = std::move(v);
}

void JsonFieldWriter::ioEnum(std::string_view n, int& v,
                             const std::vector<std::string_view>& names) {
  if (v >= 0 && size_t(v) < names.size())
    put(n, std::string(names[size_t(v)]));
  else
    put(n, v);
}

// An object under root_ is written as a path, so a copy's reference lands inside the copy. Any
// other object is added to externals_ and written as its index there, starting at 0. Two
// references to the same outside object take two entries.
json JsonFieldWriter::objectRef(GameObject* g) {
  if (!g) return nullptr;
  if (root_ && g->transform().isChildOf(root_->transform()))
    return json{{"object", pathOf(*root_, *g)}};
  externals_.push_back(g->ref());
  return json{{"external", externals_.size() - 1}};
}

void JsonFieldWriter::ioObject(std::string_view n, Ref<GameObject>& v) {
  put(n, objectRef(v.get()));
}
void JsonFieldWriter::ioTransform(std::string_view n, Ref<Transform>& v) {
  put(n, objectRef(v ? &v->gameObject() : nullptr));
}
// Writes the owning object without a "component" key, so reading it back goes through
// assignFromObject.
void JsonFieldWriter::ioComponent(std::string_view n, ComponentSlot& slot) {
  Component* c = slot.current();
  put(n, objectRef(c ? &c->gameObject() : nullptr));
}
void JsonFieldWriter::ioAsset(std::string_view n, AssetSlot& slot) {
  auto a = slot.current();
  put(n, a ? json{{"asset", a->name()}} : json(nullptr));
}
void JsonFieldWriter::ioTemplate(std::string_view n, std::shared_ptr<Template>& v) {
  put(n, v ? json{{"template", v->name()}} : json(nullptr));
}
bool JsonFieldWriter::beginArray(std::string_view n, size_t&) {
  put(n, json::array());
  json& top = *stack_.back();
  // The stack points at the value just stored inside its parent. Appending to a parent list can
  // move its elements, so a nested level must be closed before the next sibling is written.
  stack_.push_back(top.is_array() ? &top.back() : &top[std::string(n)]);
  return true;
}
void JsonFieldWriter::beginElement(size_t) {}
void JsonFieldWriter::endElement() {}
void JsonFieldWriter::endArray() { stack_.pop_back(); }
bool JsonFieldWriter::beginRecord(std::string_view n) {
  put(n, json::object());
  json& top = *stack_.back();
  stack_.push_back(top.is_array() ? &top.back() : &top[std::string(n)]);
  return true;
}
void JsonFieldWriter::endRecord() { stack_.pop_back(); }

// ---------------------------------------------------------------- building

namespace {
// The keys a scene object may have. A new key must be added here as well as read somewhere, or
// applyObjectFields refuses it.
const std::vector<std::string> kObjectKeys = {"name",     "tag",      "layer",    "active",
                                              "position", "rotation", "scale",    "components",
                                              "children", "template", "overrides"};

void applyObjectFields(BuildContext& ctx, GameObject& g, const json& j, const std::string& where) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end() &&
        it.key().rfind("__", 0) != 0)
      throw ContentError(ctx.file, where, it.key(), "unknown field of a scene object");
  // Transform, tag, layer and active flag read like any other fields.
  BuildContext& c = ctx;
  // The base is null because none of these fields is a reference. finish() is not called; the loop
  // above has already checked the keys.
  JsonFieldReader r(c, j, where, nullptr, "", kObjectKeys);
  // Each value starts from the object's present state and is written back, so an absent key
  // changes nothing. An instance that gives just "position" keeps its template's rotation and
  // scale.
  std::string tag = g.tag();
  r.io("tag", tag);
  g.setTag(tag);
  // A layer may be a name or a number. Names are resolved here because the reader's int overload
  // would refuse text.
  if (auto it = j.find("layer"); it != j.end()) {
    if (it->is_string()) {
      auto l = Layers::nameToLayer(it->get<std::string>());
      if (!l)
        throw ContentError(ctx.file, where, "layer",
                           "unknown layer \"" + it->get<std::string>() + "\"");
      g.setLayer(*l);
    } else {
      int l = g.layer();
      r.io("layer", l);
      g.setLayer(l);
    }
  }
  glm::vec3 p = g.transform().localPosition(), s = g.transform().localScale();
  glm::quat q = g.transform().localRotation();
  r.io("position", p);
  r.io("rotation", q);
  r.io("scale", s);
  g.transform().setLocalPosition(p);
  g.transform().setLocalRotation(q);
  g.transform().setLocalScale(s);
  bool active = g.activeSelf();
  r.io("active", active);
  g.setActive(active);
}

void readComponent(BuildContext& ctx, GameObject& g, Component& c, const json& cj,
                   const std::string& where, GameObject* base, const std::string& typeName) {
  // "type" was consumed by buildComponents and is not a field of the component, so it is listed as
  // ignored; otherwise finish() would report it.
  JsonFieldReader r(ctx, cj, where, base, typeName, {"type", "enabled"});
  bool enabled = c.enabled();
  r.io("enabled", enabled);
  c.setEnabled(enabled);
  c.reflect(r);
  r.finish();
}

void buildComponents(BuildContext& ctx, GameObject& g, const json& j, const std::string& where,
                     GameObject* base, bool overrideExisting) {
  auto it = j.find("components");
  if (it == j.end()) return;
  if (!it->is_array()) throw ContentError(ctx.file, where, "components", "expected a list");
  for (size_t i = 0; i < it->size(); ++i) {
    const json& cj = (*it)[i];
    const std::string slot = "components[" + std::to_string(i) + "]";
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      throw ContentError(ctx.file, where, slot, "a component needs a \"type\"");
    const auto type = cj["type"].get<std::string>();
    Component* target = nullptr;
    // For template instances and overrides, an entry changes the first component of its type, and
    // a type not yet present is added. Two entries of one type therefore both apply to the same
    // component. In a plain object each entry makes a new one.
    if (overrideExisting)
      for (auto& c : g.components())
        if (c->typeName() == type) {
          target = c.get();
          break;
        }
    if (!target) {
      auto c = ctx.types.createComponent(type);
      if (!c) throw ContentError(ctx.file, where, slot, "unknown component type \"" + type + "\"");
      target = &g.attachComponent(std::move(c), type);
    }
    readComponent(ctx, g, *target, cj, where, base, type);
  }
}
// A template instance may change objects inside its copy: {"path": "Endgame/Stand", and any
// object fields or components to change}. Generated levels use it to move the endgame area.
void applyOverrides(BuildContext& ctx, GameObject& g, const json& list, const std::string& where,
                    GameObject* base) {
  if (!list.is_array()) throw ContentError(ctx.file, where, "overrides", "expected a list");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string slot = "overrides[" + std::to_string(i) + "]";
    const json& o = list[i];
    if (!o.is_object() || !o.contains("path") || !o["path"].is_string())
      throw ContentError(ctx.file, where, slot, "an override needs a \"path\"");
    const auto path = o["path"].get<std::string>();
    // The path is searched from the instance's root. buildObject applies overrides before it
    // builds the instance's own "children", so the search sees the template's objects and not
    // those additions.
    Transform* t = g.transform().find(path);
    if (!t)
      throw ContentError(ctx.file, where, slot + ".path",
                         "missing reference: no object at \"" + path + "\" in the template");
    json fields = o;
    // "path" is no object field, so applyObjectFields would refuse it if it stayed in the copy.
    fields.erase("path");
    for (auto k : {"name", "template", "children", "overrides"})
      if (fields.contains(k))
        throw ContentError(ctx.file, where, slot + "." + k, "an override cannot change this");
    const std::string at = where + "/" + path;
    applyObjectFields(ctx, t->gameObject(), fields, at);
    // References in the override use the outer base, so their paths start in the tree that
    // contains the instance, not in the template.
    buildComponents(ctx, t->gameObject(), fields, at, base, true);
  }
}
}  // namespace

namespace {
std::size_t objectsOf(const Template& t, AssetDatabase& assets);

// Objects a description builds, its templates' trees included, without building any: a fan-out
// of templates is refused before it costs anything. Saturates just past the budget.
std::size_t objectsOf(const json& root, AssetDatabase& assets) {
  constexpr std::size_t kEnough = ContentLimits::kMaxObjectsPerBuild + 1;
  std::size_t total = 0;
  // An explicit stack replaces recursion over children, so a very deep description can't exhaust
  // the call stack while it is being counted.
  std::vector<const json*> stack{&root};
  while (!stack.empty() && total < kEnough) {
    const json* j = stack.back();
    stack.pop_back();
    if (!j->is_object()) continue;  // the build reports it
    // A template's root becomes this object, so its count replaces the 1 instead of adding to it.
    // An instance of a 10-object template with 2 plain children gives 10 + 1 + 1 = 12. A template
    // that isn't found counts as 1, and the build reports it.
    std::size_t here = 1;
    if (auto t = j->find("template"); t != j->end() && t->is_string())
      if (auto tpl = assets.findTemplate(t->get<std::string>())) here = objectsOf(*tpl, assets);
    // Both operands are at most 100,001, so the sum can't overflow before it is capped.
    total = std::min(kEnough, total + here);
    if (auto c = j->find("children"); c != j->end() && c->is_array())
      for (auto& child : *c) stack.push_back(&child);
  }
  return total;
}

std::size_t objectsOf(const Template& t, AssetDatabase& assets) {
  // The count is kept on the template, so a template used many times is walked once. It holds as
  // long as the template's data stays unchanged.
  if (t.objectCount) return *t.objectCount;
  if (t.counting) return 1;  // a template inside itself: the build reports the nesting
  t.counting = true;
  std::size_t n = 1;
  try {
    n = objectsOf(t.data().root, assets);
  } catch (...) {
    // Without this reset, a failed count would leave the template marked, and later calls would
    // return 1 for it.
    t.counting = false;
    throw;
  }
  t.counting = false;
  t.objectCount = n;
  return n;
}
}  // namespace

std::shared_ptr<GameObject> buildObject(BuildContext& ctx, const json& j,
                                        const std::string& parentPath, GameObject* templateBase) {
  if (!j.is_object())
    throw ContentError(ctx.file, parentPath, "", "a scene object must be a JSON object");
  // The root is built at depth 0, so 128 levels pass and the 129th is refused.
  if (ctx.objectDepth >= ContentLimits::kMaxObjectDepth)
    throw ContentError(
        ctx.file, parentPath, "children",
        "objects nest deeper than " + std::to_string(ContentLimits::kMaxObjectDepth) + " levels");
  // The counter is shared by pointer with nested template contexts, so it covers the whole build
  // and not one tree.
  if (++*ctx.objectsBuilt > ContentLimits::kMaxObjectsPerBuild)
    throw ContentError(ctx.file, parentPath, j.contains("template") ? "template" : "",
                       "more than " + std::to_string(ContentLimits::kMaxObjectsPerBuild) +
                           " objects in one scene or copy (templates that include templates "
                           "many times over?)");
  if (j.contains("name") && !j["name"].is_string())
    throw ContentError(ctx.file, parentPath, "name",
                       "wrong field type: expected text, got " + std::string(kindOf(j["name"])));
  std::string name = j.value("name", std::string());
  std::shared_ptr<GameObject> g;
  GameObject* base = templateBase;
  if (auto t = j.find("template"); t != j.end()) {
    if (!t->is_string())
      throw ContentError(ctx.file, parentPath, "template", "expected a template name");
    auto tpl = ctx.assets.findTemplate(t->get<std::string>());
    if (!tpl)
      throw ContentError(ctx.file, parentPath.empty() ? name : parentPath + "/" + name, "template",
                         "missing reference: no template named \"" + t->get<std::string>() + "\"");
    if (ctx.templateNesting + 1 > ContentLimits::kMaxTemplateNesting)
      throw ContentError(ctx.file, parentPath, "template",
                         "templates nest too deep (a template contains itself?)");
    // This object is already counted, and the template's root will take its place, hence the - 1.
    // With 99,995 objects before this one and a template of 10, the sum is 99,996 - 1 + 10 =
    // 100,005, which is refused before anything of the template is built.
    if (*ctx.objectsBuilt - 1 + objectsOf(*tpl, ctx.assets) > ContentLimits::kMaxObjectsPerBuild)
      throw ContentError(ctx.file, parentPath.empty() ? name : parentPath + "/" + name, "template",
                         "more than " + std::to_string(ContentLimits::kMaxObjectsPerBuild) +
                             " objects in one scene or copy: template \"" + tpl->name() +
                             "\" alone makes " +
                             (objectsOf(*tpl, ctx.assets) > ContentLimits::kMaxObjectsPerBuild
                                  ? "more"
                                  : std::to_string(objectsOf(*tpl, ctx.assets))) +
                             " (templates that include templates many times over?)");
    // The template's own references stay inside the copy; its objects count towards ours.
    BuildContext inner{tpl->file(), ctx.assets, ctx.types, {}, &tpl->data().externals, nullptr};
    inner.templateNesting = ctx.templateNesting + 1;
    inner.objectDepth = ctx.objectDepth;
    inner.objectsBuilt = ctx.objectsBuilt;
    // The nested buildObject counts the root again, so leaving this out would count each instance
    // twice.
    --*ctx.objectsBuilt;  // the template's root is this object
    g = buildObject(inner, tpl->data().root, "", nullptr);
    // Resolved before the instance's overrides and children are applied, so the template's paths
    // are matched against its own objects and components alone.
    resolveFixups(inner);
    if (!name.empty()) g->setName(name);
  } else {
    if (name.empty()) name = "GameObject";
    g = std::make_shared<GameObject>(name);
  }
  const std::string where = parentPath.empty() ? g->name() : parentPath + "/" + g->name();
  // In a scene the base stays null and resolveFixups starts from the root names. Otherwise the
  // first object built becomes the base and is handed down to all its children.
  if (!base && !ctx.sceneRoots) base = g.get();  // template paths start at its root
  applyObjectFields(ctx, *g, j, where);
  buildComponents(ctx, *g, j, where, base, j.contains("template"));
  if (auto o = j.find("overrides"); o != j.end()) applyOverrides(ctx, *g, *o, where, base);
  if (auto c = j.find("children"); c != j.end()) {
    if (!c->is_array()) throw ContentError(ctx.file, where, "children", "expected a list");
    // Raised once for the whole list, so siblings share a level and only nesting uses up the
    // limit.
    ++ctx.objectDepth;
    for (auto& cj : *c) {
      auto child = buildObject(ctx, cj, where, base);
      child->transform().setParent(&g->transform(), false);
    }
    --ctx.objectDepth;
  }
  return g;
}

// Call this after the tree, and for a scene all its roots, has been built; a target not yet there
// is an error. It writes through the stored field addresses, so the objects holding those fields
// must still be alive.
void resolveFixups(BuildContext& ctx) {
  for (auto& f : ctx.fixups) {
    GameObject* target = nullptr;
    if (f.base) {
      if (f.path == "." || f.path.empty())
        target = f.base;
      else if (auto* t = f.base->transform().find(f.path))
        target = &t->gameObject();
    } else if (ctx.sceneRoots) {
      // In a scene the first part of the path names a root. "Level/Endgame/Stand" looks for
      // "Endgame/Stand" under a root called "Level"; a path without a slash is the root itself. If
      // several roots share the name, the search goes on until one of them contains the rest of
      // the path.
      const size_t slash = f.path.find('/');
      const std::string rootName = f.path.substr(0, slash);
      for (auto& r : *ctx.sceneRoots) {
        if (r->name() != rootName) continue;
        if (slash == std::string::npos) {
          target = r.get();
          break;
        }
        if (auto* t = r->transform().find(f.path.substr(slash + 1))) {
          target = &t->gameObject();
          break;
        }
      }
    }
    if (!target)
      throw ContentError(ctx.file, f.where, f.field,
                         "missing reference: no object at \"" + f.path + "\"");
    if (f.object) {
      *f.object = target->ref();
      continue;
    }
    if (f.transform) {
      *f.transform = target->transformRef();
      continue;
    }
    bool ok = false;
    if (!f.componentType.empty()) {
      // The first component of the named type decides. If the slot refuses it, the reference fails
      // and no later component is tried.
      for (auto& c : target->components())
        if (c->typeName() == f.componentType) {
          ok = f.component->assign(c.get());
          break;
        }
    } else {
      ok = f.component->assignFromObject(*target);
    }
    if (!ok)
      throw ContentError(
          ctx.file, f.where, f.field,
          "missing reference: object \"" + f.path + "\" has no " +
              (f.componentType.empty() ? f.component->expectedType : f.componentType) +
              " component");
  }
  // The stored addresses are used up, so a second call on this context won't write through them
  // again.
  ctx.fixups.clear();
}

}  // namespace content
}  // namespace engine
