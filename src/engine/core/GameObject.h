/*
 * Declares the scene object, which ties a place in the transform tree to a list of components. Its
 * own switch, activeSelf_, is kept apart from activeInHierarchy_, the cached result of combining
 * it with the parent's state, and the private methods update that cache when the switch or the
 * parent changes. Components enter through addComponent, which builds one and hands it to
 * attachComponent for registration and callbacks. Lookups by type are templates defined in a
 * separate header.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class Engine;
// Declared ahead because addComponent calls it, while Component.h is included only at the bottom,
// once GameObject is complete.
template <class T, class... Args>
std::shared_ptr<T> makeComponent(Args&&... args);

// A scene object: a name, a tag, a layer, an active flag, a transform and components.
// Created through Scene::createObject or Engine::instantiate; owned by its parent or scene.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name);
  // Deleting the copies rules out moves too, so transform_, constructed from *this, never ends up
  // in an object at another address.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }
  int instanceId() const { return instanceId_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Changes only this object's own switch; under an inactive parent, switching on fires no
  // callbacks until the parent becomes active. Ignored once destroyed.
  void setActive(bool active);
  bool isDestroyed() const { return destroyed_; }
  bool isPersistent() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }
  Ref<Transform> transformRef() {
    // The aliasing constructor points at transform_ but shares ownership of the whole GameObject,
    // as the transform is a member with no lifetime of its own. The object must already be held by
    // a shared_ptr.
    return Ref<Transform>(std::shared_ptr<Transform>(shared_from_this(), &transform_));
  }

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = makeComponent<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attachComponent(std::move(c));
    return ref;
  }
  Component& attachComponent(std::shared_ptr<Component> c, std::string typeName = {});
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false);
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false);
  template <class T>
  T* getComponentInParent();
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Component;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive);
  void reparent(Transform* newParent);
  void setScene(Scene* s);
  void refreshActiveInHierarchy();
  void becameActive();
  void becameInactive();
  const std::vector<std::shared_ptr<GameObject>>& siblingsInScene() const;
  void setRootSiblingIndex(int index);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int instanceId_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until the object is placed in a scene
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  // Not owning; setScene writes it through the whole subtree.
  Scene* scene_ = nullptr;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Component.h"
