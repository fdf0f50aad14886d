/*
 * Binds property animations to scene objects, plays them and moves them to and from content.
 * Setting a target resolves the path once into a reference; each sample then checks that
 * reference, eases the normalised time and passes the result to the kind's apply. Kind lookups try
 * a fixed table, then the current engine's registry, if there is one.
 */
#include "engine/tween/scene/PropertyAnimation.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeindex>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/scene/PropertyAnimations.h"

namespace engine::tween {

namespace {

struct Kind {
  const char* name;
  std::type_index type;
  std::unique_ptr<PropertyAnimation> (*make)();
};

template <class T>
Kind builtIn(const char* name) {
  return {name, std::type_index(typeid(T)),
          []() -> std::unique_ptr<PropertyAnimation> { return std::make_unique<T>(); }};
}

// Built once, never changed.
const std::vector<Kind>& builtIns() {
  static const std::vector<Kind> all = {
      builtIn<PositionAnimation>("Position"),
      builtIn<ScaleAnimation>("Scale"),
      builtIn<RotationAnimation>("Rotation"),
      builtIn<AlphaAnimation>("Alpha"),
      builtIn<ColourAnimation>("Colour"),
      builtIn<FillAnimation>("Fill"),
      builtIn<MaterialFloatAnimation>("MaterialFloat"),
      builtIn<MaterialColourAnimation>("MaterialColour"),
  };
  return all;
}

const TypeRegistry* registry() {
  Engine* e = Engine::current();
  return e ? &e->types() : nullptr;
}

const std::vector<std::string_view>& easeNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (Ease e : allEases()) n.push_back(easeName(e));
    return n;
  }();
  return names;
}

}  // namespace

void easeField(FieldIO& io, std::string_view name, Ease& ease) {
  // allEases() lists the eases in value order, so an index is the enum value.
  int v = static_cast<int>(ease);
  io.ioEnum(name, v, easeNames());
  // An index outside the enum leaves the ease as it was.
  if (v >= 0 && v < kEaseCount) ease = static_cast<Ease>(v);
}

void PropertyAnimation::reflect(FieldIO& io) {
  field(io, "enabled", enabled);
  field(io, "path", path);
  field(io, "start", start);
  field(io, "end", end);
  easeField(io, "ease", ease);
}

void PropertyAnimation::setTarget(GameObject& root) {
  // Set before the lookup, so hasTarget() stays true even when the path finds nothing and target()
  // is null.
  bound_ = true;
  if (path.empty() || path == ".") {
    target_ = root.ref();
    return;
  }
  if (Transform* t = root.transform().find(path)) {
    target_ = t->gameObject().ref();
    return;
  }
  // Drops any earlier target, so a failed rebind does not keep animating the old object.
  target_.reset();
  spdlog::warn("animation on \"{}\": no object at \"{}\"; it animates nothing", root.name(), path);
}

float PropertyAnimation::easedAt(float t) const {
  // std::clamp would let NaN through. Infinity also becomes 0 here, not 1.
  if (!std::isfinite(t)) t = 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  float f;
  const float span = end - start;
  // Written as a negation so that a NaN span lands here too, as do reversed ranges: start 0.6 and
  // end 0.4 switch at 0.4.
  if (!(span > 1e-6f)) {
    f = t >= end ? 1.0f : 0.0f;  // an instant switch at `end`
  } else {
    // With start 0.2 and end 0.6, t = 0.3 gives 0.25 before easing.
    f = std::clamp((t - start) / span, 0.0f, 1.0f);
  }
  return evaluate(ease, f);
}

void PropertyAnimation::sample(float t) {
  if (!enabled) return;
  GameObject* g = target_.get();
  if (!g) return;
  apply(*g, easedAt(t));
}

void PropertyAnimationSlot::reflect(FieldIO& io) {
  const auto names = PropertyAnimationKinds::names();
  // The views point into the strings of names, which must outlive them; kind is an index into this
  // same list.
  const std::vector<std::string_view> views(names.begin(), names.end());
  int kind = -1;
  if (!io.isReading()) {
    const auto n = animation ? PropertyAnimationKinds::nameOf(*animation) : std::string();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == n) kind = int(i);
    if (kind < 0) return;  // an unregistered kind cannot be written
  }
  io.ioEnum("kind", kind, views);
  if (io.isReading()) {
    if (kind < 0 || size_t(kind) >= names.size()) {
      std::string all;
      for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
      throw ContentError("", "", "kind", "an animation needs a \"kind\" (one of: " + all + ")");
    }
    // The object has to exist before its fields can be read, so reading discards the previous
    // animation and starts from a new one.
    animation = PropertyAnimationKinds::create(names[size_t(kind)]);
  }
  animation->reflect(io);
}

// create() searches the built-in table first, so a registered kind with the same name could never
// be reached.
void PropertyAnimationKinds::refuseBuiltIn(const std::string& name) {
  for (const auto& k : builtIns())
    if (name == k.name)
      throw std::logic_error("type registry: the animation kind \"" + name + "\" is built in");
}

std::unique_ptr<PropertyAnimation> PropertyAnimationKinds::create(std::string_view name) {
  for (const auto& k : builtIns())
    if (name == k.name) return k.make();
  const auto* types = registry();
  return types ? types->createKind<PropertyAnimation>(name) : nullptr;
}

std::string PropertyAnimationKinds::nameOf(const PropertyAnimation& a) {
  // typeid on the reference yields the dynamic type, and the match is exact: a class derived from
  // a built-in kind does not take its parent's name.
  const std::type_index t(typeid(a));
  for (const auto& k : builtIns())
    if (k.type == t) return k.name;
  const auto* types = registry();
  return types ? types->kindName<PropertyAnimation>(a) : std::string();
}

std::vector<std::string> PropertyAnimationKinds::names() {
  std::vector<std::string> out;
  for (const auto& k : builtIns()) out.push_back(k.name);
  if (const auto* types = registry())
    for (auto& n : types->kindNames<PropertyAnimation>()) out.push_back(std::move(n));
  return out;
}

}  // namespace engine::tween
