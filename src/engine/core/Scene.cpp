/*
 * Places object trees in a scene and looks them up. New and prebuilt trees both go through
 * adopt(), which links the tree in, sets its scene and then activates it; detachRoot() and
 * addRoot() move ownership of a root out of and into the list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject& Scene::createObject(std::string name, Transform* parent) {
  return adopt(std::make_shared<GameObject>(std::move(name)), parent);
}

GameObject& Scene::adopt(std::shared_ptr<GameObject> root, Transform* parent) {
  GameObject& obj = *root;
  if (parent) {
    parent->attachChild(root);
    // The parent decides the scene, which need not be this one.
    obj.setScene(parent->gameObject().scene());
  } else {
    addRoot(root);
    obj.setScene(this);
  }
  // Must come last: awake and onEnable run from here and may look at the parent and scene.
  obj.refreshActiveInHierarchy();
  return obj;
}

GameObject* Scene::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  // Roots may share a name: if the first "Level" has no "Track/End" below it, the next "Level" is
  // tried.
  for (auto& r : roots_) {
    if (r->name() != rootName || r->isDestroyed()) continue;
    if (slash == std::string_view::npos) return r.get();
    if (auto* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

size_t Scene::objectCount() const {
  size_t n = 0;
  std::vector<const GameObject*> stack;
  for (auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    auto* o = stack.back();
    stack.pop_back();
    ++n;
    for (auto& c : o->transform().children()) stack.push_back(c.get());
  }
  return n;
}

std::shared_ptr<GameObject> Scene::detachRoot(GameObject& obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &obj; });
  if (it == roots_.end()) return nullptr;
  auto keep = std::move(*it);
  roots_.erase(it);
  return keep;
}

void Scene::addRoot(std::shared_ptr<GameObject> obj, int index) {
  // The default -1, or an index past the end, appends.
  if (index < 0 || index > int(roots_.size()))
    roots_.push_back(std::move(obj));
  else
    roots_.insert(roots_.begin() + index, std::move(obj));
}

}  // namespace engine
