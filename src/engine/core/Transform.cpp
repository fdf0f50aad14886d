/*
 * Stores an object's local pose and derives the world pose from it on demand. Local setters write
 * their value and call markDirty, which flags the descendants too; the next world read runs
 * updateWorld, which brings the parents up to date first. World setters convert into the parent's
 * space and go through the local setters. Parent links and child lists change together in
 * attachChild and detachChild, and the transform has to be marked dirty after such a change.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// fmod keeps the sign, so -30 stays -30 and then becomes 330. 359.9996 becomes 0, so rounding
// noise just below zero doesn't read as a full turn.
float wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  if (r >= 359.9995f) r = 0.f;
  return r;
}
}  // namespace

glm::quat eulerToQuat(const glm::vec3& d) {
  // An axis of no angle is the identity, which leaves a product as it is: turning about one
  // axis (a spinning pick-up) costs one sine and cosine, not three.
  const glm::vec3 r = glm::radians(d);
  glm::quat q(1.f, 0.f, 0.f, 0.f);
  // The product is Ry * Rx * Rz, so a vector is turned about Z first; the formulas in quatToEuler
  // depend on this order.
  if (r.y != 0.f) q = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  if (r.x != 0.f) q = q * glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  if (r.z != 0.f) q = q * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return q;
}

glm::vec3 quatToEuler(const glm::quat& qIn) {
  const glm::quat q = glm::normalize(qIn);
  const glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; m[col][row].
  const float sx = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sx), y, z;
  // Up to about 89.7 degrees about X, the Y and Z angles can be told apart; beyond that both turn
  // about nearly the same axis and only their combination is known.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put everything in y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

bool Transform::isDestroyed() const { return owner_.isDestroyed(); }

void Transform::markDirty() {
  // A dirty transform always has dirty descendants (reading one brings its parents up to date
  // too), so the walk stops at dirty children. A clean one is reached by the first change after
  // it was read, which is what changeCount() relies on.
  dirty_ = true;
  inverseDirty_ = true;
  ++changeCount_;
  for (auto& c : children_)
    if (!c->transform().dirty_) c->transform().markDirty();
}

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  markDirty();
}
glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(eulerToQuat(d)); }

void Transform::updateWorld() const {
  // Translation * rotation * scale, written out: the rotation's columns scaled, the position
  // in the last column (the same numbers the general products give, without their zeros).
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  const glm::vec3 c0 = r[0] * localScale_.x, c1 = r[1] * localScale_.y, c2 = r[2] * localScale_.z;
  if (!parent_) {
    world_ = glm::mat4(glm::vec4(c0, 0.f), glm::vec4(c1, 0.f), glm::vec4(c2, 0.f),
                       glm::vec4(localPosition_, 1.f));
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    // This call refreshes the parent, so its worldRotation_ and worldScale_ can be read directly
    // below.
    const glm::mat4& p = parent_->localToWorldMatrix();
    const glm::vec3 p0(p[0]), p1(p[1]), p2(p[2]), p3(p[3]);
    const auto apply = [&](const glm::vec3& v) { return p0 * v.x + p1 * v.y + p2 * v.z; };
    world_ = glm::mat4(glm::vec4(apply(c0), 0.f), glm::vec4(apply(c1), 0.f),
                       glm::vec4(apply(c2), 0.f), glm::vec4(apply(localPosition_) + p3, 1.f));
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    // Multiplied per axis, so the shear of a rotated child under an unevenly scaled parent shows
    // in world_ but not here.
    worldScale_ = parent_->worldScale_ * localScale_;
  }
  dirty_ = false;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
  if (dirty_) updateWorld();
  if (inverseDirty_) {
    worldInverse_ = glm::inverse(world_);
    inverseDirty_ = false;
  }
  return worldInverse_;
}

void Transform::setPosition(const glm::vec3& p) {
  // With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as local 2.
  setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p);
}

void Transform::setRotation(const glm::quat& q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}

void Transform::translate(const glm::vec3& d, Space space) {
  // Self turns d by the rotation but doesn't scale it, so the distance stays in world units.
  setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::rotate(const glm::vec3& euler, Space space) { rotate(eulerToQuat(euler), space); }

void Transform::rotate(const glm::quat& r, Space space) {
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 f = target - position();
  if (glm::length(f) < 1e-6f) return;
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(worldUp, f);
  // Looking straight along worldUp leaves no sideways direction, so X stands in; with the default
  // up this still gives a full set of axes.
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Transform& Transform::child(size_t i) const { return children_.at(i)->transform(); }

// An empty path gives this transform. The first live child with a matching name is taken without
// backtracking, so "A/B" fails if that A has no B, even when a later A has one.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  if (path == ".") return const_cast<Transform*>(cur);
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name() == name && !c->isDestroyed()) {
        next = &c->transform();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as its own child here, which is how setParent also refuses to parent an
// object to itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_.siblingsInScene();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &owner_) return int(i);
  return 0;
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return owner_.setRootSiblingIndex(index);
  Transform* p = parent_;  // detaching clears parent_
  auto self = p->detachChild(owner_);
  // The index applies to the list without this object: moving A to 2 in A, B, C inserts into B, C
  // and gives B, C, A.
  p->attachChild(std::move(self), index);
}

void Transform::attachChild(std::shared_ptr<GameObject> child, int index) {
  Transform& ct = child->transform();
  ct.parent_ = this;
  if (index < 0 || index > int(children_.size()))
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
  // A clean child under a dirty parent would break the rule that lets markDirty stop early.
  ct.markDirty();
}

std::shared_ptr<GameObject> Transform::detachChild(GameObject& child) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  // Holding the pointer across the erase keeps child alive for the lines below and hands ownership
  // to the caller.
  auto keep = std::move(*it);
  children_.erase(it);
  child.transform().parent_ = nullptr;
  return keep;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  owner_.reparent(newParent);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
    // A world scale of 2 under a parent scale of -4 gives 2 / 4 * -1 = -0.5. The floor avoids
    // dividing by zero, and the tiny offset makes a parent scale of 0 count as positive.
    setLocalScale(ws / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps + glm::vec3(1e-9f)));
  }
  markDirty();
}

}  // namespace engine
