#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
}

namespace engine::tween {

// One property of a scene object animated as a function of normalised time 0..1, as tween
// players and panel animations hold them. A record in content, its kind first:
//   {"kind": "Scale", "path": "Icon", "from": [0, 0, 0], "to": [1, 1, 1],
//    "start": 0, "end": 0.6, "ease": "OutBack"}
// `path` names the animated object below the root the animation is pointed at (empty: the root);
// the animation plays within [start, end] of the normalised time and holds its end values outside.
class PropertyAnimation {
 public:
  virtual ~PropertyAnimation() = default;

  bool enabled = true;
  std::string path;
  float start = 0.0f;
  float end = 1.0f;
  Ease ease = Ease::Linear;

  // Reads and writes the shared fields; kinds call this first.
  virtual void reflect(FieldIO& io);
  virtual std::unique_ptr<PropertyAnimation> clone() const = 0;

  // Points the animation at `root`, or at the object `path` names below it.
  void setTarget(GameObject& root);
  GameObject* target() const { return target_.get(); }
  bool hasTarget() const { return bound_; }
  // Forgets what the animation captured while playing, as before its first play.
  virtual void reset() {}
  // Writes the value at normalised time t (clamped). Does nothing while the target is gone.
  void sample(float t);
  // The eased fraction of this animation's own span at normalised time t.
  float easedAt(float t) const;

 protected:
  virtual void apply(GameObject& target, float eased) = 0;

 private:
  Ref<GameObject> target_;
  bool bound_ = false;
};

// Adds clone() to a kind.
template <class Self>
class PropertyAnimationOf : public PropertyAnimation {
 public:
  std::unique_ptr<PropertyAnimation> clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

// A list entry holding one animation of any registered kind; copies are deep.
struct PropertyAnimationSlot {
  std::unique_ptr<PropertyAnimation> animation;

  PropertyAnimationSlot() = default;
  explicit PropertyAnimationSlot(std::unique_ptr<PropertyAnimation> a) : animation(std::move(a)) {}
  PropertyAnimationSlot(const PropertyAnimationSlot& o)
      : animation(o.animation ? o.animation->clone() : nullptr) {}
  PropertyAnimationSlot& operator=(const PropertyAnimationSlot& o) {
    if (this != &o) animation = o.animation ? o.animation->clone() : nullptr;
    return *this;
  }
  PropertyAnimationSlot(PropertyAnimationSlot&&) noexcept = default;
  PropertyAnimationSlot& operator=(PropertyAnimationSlot&&) noexcept = default;

  void reflect(FieldIO& io);
};

// The kinds content may name. Built in (a fixed table): "Position", "Scale", "Rotation",
// "Alpha", "Colour", "Fill", "MaterialFloat", "MaterialColour". Other modules add theirs to the
// engine's type registry from their register function (a name taken twice throws at start-up):
//   engine::tween::PropertyAnimationKinds::add<WobbleAnimation>(types, "Wobble");
// Looking up reads the built-in table, then the running engine's registry.
class PropertyAnimationKinds {
 public:
  template <class T>
  static void add(TypeRegistry& types, const std::string& name) {
    refuseBuiltIn(name);
    types.kind<PropertyAnimation, T>(name);
  }
  static std::unique_ptr<PropertyAnimation> create(std::string_view name);
  // The registered name of an animation's kind, or empty.
  static std::string nameOf(const PropertyAnimation& a);
  static std::vector<std::string> names();

 private:
  static void refuseBuiltIn(const std::string& name);
};

// Content reads eases by name ("OutBack").
void easeField(FieldIO& io, std::string_view name, Ease& ease);

}  // namespace engine::tween
