#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object, relative to its parent.
// The world is left-handed with +Y up, +Z forward and +X to the right, as in
// the engines our content is written for; rotations compose as parent * local.
//
// The world pose (matrix, rotation, lossy scale) is worked out once after a change and kept:
// a change marks the transform and its descendants dirty, and the next read of any world value
// brings the chain up to date. Reading a position costs no trigonometry and, when nothing
// moved, no arithmetic at all.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  bool isDestroyed() const;

  // Local pose.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& q);
  void setLocalScale(const glm::vec3& s);
  // Euler angles in degrees, read back in 0..360.
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  // World pose.
  glm::vec3 position() const { return glm::vec3(localToWorldMatrix()[3]); }
  const glm::quat& rotation() const {
    if (dirty_) updateWorld();
    return worldRotation_;
  }
  const glm::vec3& lossyScale() const {
    if (dirty_) updateWorld();
    return worldScale_;
  }
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  const glm::mat4& localToWorldMatrix() const {
    if (dirty_) updateWorld();
    return world_;
  }
  const glm::mat4& worldToLocalMatrix() const;
  // Counts the changes of the world pose (own or a parent's). Something that mirrors the pose
  // elsewhere keeps the count it last copied at: an unchanged count means an unchanged pose.
  std::uint32_t changeCount() const { return changeCount_; }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 transformPoint(const glm::vec3& p) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 inverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
  }
  void translate(const glm::vec3& d, Space space = Space::Self);
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const glm::quat& rotation, Space space = Space::Self);
  void lookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

  // Hierarchy. Children are owned by their parent; roots by their scene.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform& child(size_t i) const;
  // Finds a descendant by a path of names separated by '/', e.g. "Model/Head".
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& other) const;
  Transform& root();
  int siblingIndex() const;
  void setSiblingIndex(int index);
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void markDirty();
  void updateWorld() const;
  void attachChild(std::shared_ptr<GameObject> child, int index = -1);
  std::shared_ptr<GameObject> detachChild(GameObject& child);

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  mutable glm::mat4 world_{1.f};
  mutable glm::mat4 worldInverse_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable glm::vec3 worldScale_{1.f};
  std::uint32_t changeCount_ = 0;
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
};

// Euler helpers with the axis order of our content (Z, then X, then Y).
glm::quat eulerToQuat(const glm::vec3& degrees);
glm::vec3 quatToEuler(const glm::quat& q);  // degrees, each in 0..360

}  // namespace engine
