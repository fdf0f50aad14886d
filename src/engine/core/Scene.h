#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// A loaded scene: the root objects it owns. Objects die with their scene.
class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }

  // Creates an active, empty object at once (under parent when given).
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // Places an object tree that was built off-scene; it activates (awake, onEnable) now.
  GameObject& adopt(std::shared_ptr<GameObject> root, Transform* parent = nullptr);

  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  // Finds by a path of names from a root, e.g. "Level/Track/End".
  GameObject* find(std::string_view path) const;
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_)
      for (auto* c : r->getComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
  }
  size_t objectCount() const;

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Engine;
  std::shared_ptr<GameObject> detachRoot(GameObject& obj);
  void addRoot(std::shared_ptr<GameObject> obj, int index = -1);

  std::string name_;
  int handle_;
  bool loaded_ = true;
  bool unloading_ = false;  // every root is being destroyed; the list is dropped at the end
  std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
