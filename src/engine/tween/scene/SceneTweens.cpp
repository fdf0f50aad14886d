/*
 * Builds tweens that read and write one property of a scene object or UI component. A builder
 * hands the tween manager a getter, a setter, an end value and a duration, then puts a weak target
 * on the new tween and returns its handle for chaining. The lambdas capture raw pointers, which do
 * not keep the object alive, so the weak target has to accompany them. The kill and query
 * functions look tweens up by the address of that target, so builders and lookups must agree on
 * which object or component is targeted.
 */
#include "engine/tween/scene/SceneTweens.h"

#include <spdlog/spdlog.h>

#include "engine/tween/MaterialTarget.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::tween {

namespace {

// The setters skip an object that is being torn down but not yet released.
bool alive(const GameObject* g) { return g && !g->isDestroyed(); }
// Takes a Component pointer, so graphics, images and canvas groups share this check through their
// base class.
bool alive(const Component* c) { return c && !c->isDestroyed(); }

// The weak reference lets the object be released while a tween on it is still pending.
Tween onObject(Tween t, GameObject& obj) { return t.setTarget(obj.weak_from_this()); }
// Targets the component itself, not its object, so a kill on one component leaves tweens of its
// siblings running. Killing by object still reaches it, because that overload walks the
// components.
Tween onComponent(Tween t, Component& c) { return t.setTarget(c.weak_from_this()); }

// Gives the glm subscript for an axis: X is 0, Y is 1 and Z, the fallthrough, is 2.
int axisIndex(Axis a) { return a == Axis::X ? 0 : a == Axis::Y ? 1 : 2; }

// The first component of the object that renders it with named material properties.
IMaterialProperties* materialOf(GameObject& obj, Component*& owner) {
  // Returns the same component through two types: the interface to read and write the material,
  // and owner for what the interface does not offer here, the destroyed check and the weak target.
  // On failure owner is left as the caller set it.
  for (auto& c : obj.components()) {
    if (c->isDestroyed()) continue;
    if (auto* m = dynamic_cast<IMaterialProperties*>(c.get())) {
      owner = c.get();
      return m;
    }
  }
  return nullptr;
}

}  // namespace

Tween moveTo(GameObject& obj, glm::vec3 worldEnd, float duration) {
  // A pointer to the object is copied into the lambdas. Capturing the parameter obj by reference
  // would tie them to this call.
  GameObject* g = &obj;
  return onObject(tweens().to([g] { return g->transform().position(); },
                              [g](const glm::vec3& p) {
                                if (alive(g)) g->transform().setPosition(p);
                              },
                              worldEnd, duration),
                  obj);
}

Tween localMoveTo(GameObject& obj, glm::vec3 localEnd, float duration) {
  GameObject* g = &obj;
  return onObject(tweens().to([g] { return g->transform().localPosition(); },
                              [g](const glm::vec3& p) {
                                if (alive(g)) g->transform().setLocalPosition(p);
                              },
                              localEnd, duration),
                  obj);
}

Tween moveAxisTo(GameObject& obj, Axis axis, float end, float duration, Space space) {
  GameObject* g = &obj;
  const int i = axisIndex(axis);
  if (space == Space::World) {
    return onObject(tweens().to([g, i] { return g->transform().position()[i]; },
                                [g, i](float v) {
                                  if (!alive(g)) return;
                                  // Reads the whole position again on each step and replaces one
                                  // coordinate, so the other two keep whatever other code or
                                  // another axis tween wrote meanwhile. With the object at (1, 2,
                                  // 3) and axis Y, a value of 5 writes (1, 5, 3).
                                  glm::vec3 p = g->transform().position();
                                  p[i] = v;
                                  g->transform().setPosition(p);
                                },
                                end, duration),
                    obj);
  }
  return onObject(tweens().to([g, i] { return g->transform().localPosition()[i]; },
                              [g, i](float v) {
                                if (!alive(g)) return;
                                // The same read, replace and write in local space. Reading the
                                // world position here would mix the two spaces under a moved
                                // parent.
                                glm::vec3 p = g->transform().localPosition();
                                p[i] = v;
                                g->transform().setLocalPosition(p);
                              },
                              end, duration),
                  obj);
}

Tween rotateTo(GameObject& obj, glm::vec3 worldEulerEnd, float duration, RotateMode mode) {
  GameObject* g = &obj;
  // The manager works on Euler angles here, so mode can choose the direction: from 350 to 10
  // degrees, Shortest turns 20 forward while FullTurn goes 340 back.
  return onObject(tweens().rotateEuler([g] { return g->transform().eulerAngles(); },
                                       [g](const glm::vec3& e) {
                                         if (alive(g)) g->transform().setEulerAngles(e);
                                       },
                                       worldEulerEnd, duration, mode),
                  obj);
}

Tween localRotateTo(GameObject& obj, glm::vec3 localEulerEnd, float duration, RotateMode mode) {
  GameObject* g = &obj;
  return onObject(tweens().rotateEuler([g] { return g->transform().localEulerAngles(); },
                                       [g](const glm::vec3& e) {
                                         if (alive(g)) g->transform().setLocalEulerAngles(e);
                                       },
                                       localEulerEnd, duration, mode),
                  obj);
}

Tween rotateTo(GameObject& obj, const glm::quat& worldEnd, float duration) {
  GameObject* g = &obj;
  // Blends the rotation as one quaternion, so there is no per-angle direction to choose and no
  // RotateMode parameter.
  return onObject(tweens().to([g] { return g->transform().rotation(); },
                              [g](const glm::quat& q) {
                                if (alive(g)) g->transform().setRotation(q);
                              },
                              worldEnd, duration),
                  obj);
}

Tween scaleTo(GameObject& obj, glm::vec3 end, float duration) {
  GameObject* g = &obj;
  return onObject(tweens().to([g] { return g->transform().localScale(); },
                              [g](const glm::vec3& s) {
                                if (alive(g)) g->transform().setLocalScale(s);
                              },
                              end, duration),
                  obj);
}

Tween scaleTo(GameObject& obj, float uniformEnd, float duration) {
  // Forwards to the vector overload with equal components: 2 becomes (2, 2, 2). Axes that started
  // unequal therefore end equal.
  return scaleTo(obj, glm::vec3(uniformEnd), duration);
}

Tween jumpTo(GameObject& obj, glm::vec3 worldEnd, float height, int jumps, float duration,
             ArcShape shape) {
  GameObject* g = &obj;
  // The setter receives finished world positions, with the arc already included, so it writes them
  // just as a plain move does.
  return onObject(tweens().jump([g] { return g->transform().position(); },
                                [g](const glm::vec3& p) {
                                  if (alive(g)) g->transform().setPosition(p);
                                },
                                worldEnd, height, jumps, duration, shape),
                  obj);
}

Tween followPath(GameObject& obj, std::vector<glm::vec3> worldPoints, float duration,
                 PathOptions options) {
  GameObject* g = &obj;
  // The point list is moved into the tween, which outlives this call. The path's first position
  // comes from the getter, so callers need not put the current position in the list.
  return onObject(tweens().path([g] { return g->transform().position(); },
                                [g](const glm::vec3& p) {
                                  if (alive(g)) g->transform().setPosition(p);
                                },
                                std::move(worldPoints), duration, options),
                  obj);
}

Tween colourTo(ui::Graphic& graphic, glm::vec4 end, float duration) {
  ui::Graphic* gr = &graphic;
  // Animates all four channels, so running this beside fadeTo on the same graphic makes both write
  // alpha, and the later write in a step wins.
  return onComponent(tweens().to([gr] { return gr->colour; },
                                 [gr](const glm::vec4& c) {
                                   if (alive(gr)) gr->colour = c;
                                 },
                                 end, duration),
                     graphic);
}

Tween fadeTo(ui::Graphic& graphic, float alpha, float duration) {
  ui::Graphic* gr = &graphic;
  // Touches the alpha channel alone, so red, green and blue can be changed by other code during
  // the fade.
  return onComponent(tweens().to([gr] { return gr->colour.a; },
                                 [gr](float a) {
                                   if (alive(gr)) gr->colour.a = a;
                                 },
                                 alpha, duration),
                     graphic);
}

Tween fadeTo(ui::CanvasGroup& group, float alpha, float duration) {
  ui::CanvasGroup* cg = &group;
  // Reads the field directly but writes through setAlpha, so the group's own setter handles the
  // change.
  return onComponent(tweens().to([cg] { return cg->alpha; },
                                 [cg](float a) {
                                   if (alive(cg)) cg->setAlpha(a);
                                 },
                                 alpha, duration),
                     group);
}

Tween fillTo(ui::Image& image, float amount, float duration) {
  ui::Image* im = &image;
  return onComponent(tweens().to([im] { return im->fillAmount(); },
                                 [im](float f) {
                                   if (alive(im)) im->setFillAmount(f);
                                 },
                                 amount, duration),
                     image);
}

Tween materialFloatTo(GameObject& obj, std::string property, float end, float duration) {
  Component* owner = nullptr;
  IMaterialProperties* m = materialOf(obj, owner);
  // Leaves before a tween is created, which also keeps the dereference of owner below valid: it is
  // set whenever m is.
  if (!m) {
    spdlog::error("tween: \"{}\" has no material to animate \"{}\" on", obj.name(), property);
    return {};
  }
  // A property the material does not report starts from 0. The name is captured by value because
  // the lambdas run after this function has returned.
  return onComponent(tweens().to([m, property] { return m->materialFloat(property).value_or(0.f); },
                                 [m, owner, property](float v) {
                                   // Checks owner because m is an interface pointer without a
                                   // destroyed flag; both refer to the same component.
                                   if (alive(owner)) m->setMaterialFloat(property, v);
                                 },
                                 end, duration),
                     *owner);
}

Tween materialVectorTo(GameObject& obj, std::string property, glm::vec4 end, float duration) {
  Component* owner = nullptr;
  IMaterialProperties* m = materialOf(obj, owner);
  if (!m) {
    spdlog::error("tween: \"{}\" has no material to animate \"{}\" on", obj.name(), property);
    return {};
  }
  // Works like the float version, with a missing property starting from (0, 0, 0, 0). Colours come
  // through here too, by way of materialColourTo.
  return onComponent(
      tweens().to([m, property] { return m->materialVector(property).value_or(glm::vec4(0.f)); },
                  [m, owner, property](const glm::vec4& v) {
                    if (alive(owner)) m->setMaterialVector(property, v);
                  },
                  end, duration),
      *owner);
}

int killTweensOf(Component& component, bool complete) {
  // The address is taken from the Component base, so the key is the same whatever the derived type
  // of the component.
  return tweens().killByTarget(static_cast<const void*>(&component), complete);
}

int killTweensOf(GameObject& obj, bool complete) {
  // A completing tween's callback may change the object's components: go over a copy.
  const auto components = obj.components();
  // Adds up both kinds of target: one tween on the object and two on its image give 3. The copied
  // list holds the components while completion callbacks run.
  int n = tweens().killByTarget(static_cast<const void*>(&obj), complete);
  for (auto& c : components) n += killTweensOf(*c, complete);
  return n;
}

bool isTweening(Component& component) {
  return tweens().isTweening(static_cast<const void*>(&component));
}

bool isTweening(GameObject& obj) {
  // Tests the object's own tweens first, then its components, and stops at the first hit.
  if (tweens().isTweening(static_cast<const void*>(&obj))) return true;
  for (auto& c : obj.components())
    if (isTweening(*c)) return true;
  return false;
}

}  // namespace engine::tween
