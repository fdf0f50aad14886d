#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ScenePeers.h"

namespace engine {

// A loaded scene: the root objects it owns. Objects die with their scene.
class Scene {
 public:
  Scene(std::string name, int handle, Engine* engine = nullptr)
      : name_(std::move(name)), handle_(handle), engine_(engine) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  // The engine whose scene manager holds this scene.
  Engine* engine() const { return engine_; }
  // Its scene-local singletons and the peers registered by interface (engine/core/Peers.h).
  ScenePeers& peers() { return peers_; }
  const ScenePeers& peers() const { return peers_; }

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
  Engine* engine_;
  bool loaded_ = true;
  bool unloading_ = false;  // every root is being destroyed; the list is dropped at the end
  std::vector<std::shared_ptr<GameObject>> roots_;
  ScenePeers peers_;
};

}  // namespace engine
