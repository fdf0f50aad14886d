#include "engine/tween/scene/PropertyAnimation.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/tween/scene/PropertyAnimations.h"

namespace engine::tween {

namespace {

struct Kind {
  std::string name;
  std::type_index type;
  PropertyAnimationKinds::Factory make;
};

std::vector<Kind>& kinds() {
  static std::vector<Kind> list = [] {
    std::vector<Kind> k;
    auto builtIn = [&k]<class T>(const char* name) {
      k.push_back({name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }});
    };
    builtIn.operator()<PositionAnimation>("Position");
    builtIn.operator()<ScaleAnimation>("Scale");
    builtIn.operator()<RotationAnimation>("Rotation");
    builtIn.operator()<AlphaAnimation>("Alpha");
    builtIn.operator()<ColourAnimation>("Colour");
    builtIn.operator()<FillAnimation>("Fill");
    builtIn.operator()<MaterialFloatAnimation>("MaterialFloat");
    builtIn.operator()<MaterialColourAnimation>("MaterialColour");
    return k;
  }();
  return list;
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
  bound_ = true;
  if (path.empty() || path == ".") {
    target_ = root.ref();
    return;
  }
  if (Transform* t = root.transform().find(path)) {
    target_ = t->gameObject().ref();
    return;
  }
  target_.reset();
  spdlog::warn("animation on \"{}\": no object at \"{}\"; it animates nothing", root.name(), path);
}

float PropertyAnimation::easedAt(float t) const {
  if (!std::isfinite(t)) t = 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  float f;
  const float span = end - start;
  if (!(span > 1e-6f)) {
    f = t >= end ? 1.0f : 0.0f;  // an instant switch at `end`
  } else {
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
    animation = PropertyAnimationKinds::create(names[size_t(kind)]);
  }
  animation->reflect(io);
}

void PropertyAnimationKinds::add(std::string name, const std::type_info& type, Factory make) {
  auto& list = kinds();
  for (auto& k : list) {
    if (k.name == name) {
      k.type = std::type_index(type);
      k.make = std::move(make);
      return;
    }
  }
  list.push_back({std::move(name), std::type_index(type), std::move(make)});
}

std::unique_ptr<PropertyAnimation> PropertyAnimationKinds::create(std::string_view name) {
  for (auto& k : kinds())
    if (k.name == name) return k.make();
  return nullptr;
}

std::string PropertyAnimationKinds::nameOf(const PropertyAnimation& a) {
  const std::type_index t(typeid(a));
  for (auto& k : kinds())
    if (k.type == t) return k.name;
  return {};
}

std::vector<std::string> PropertyAnimationKinds::names() {
  std::vector<std::string> out;
  for (auto& k : kinds()) out.push_back(k.name);
  return out;
}

}  // namespace engine::tween
