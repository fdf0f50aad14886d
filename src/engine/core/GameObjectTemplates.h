/*
 * Finds components by type on an object, down its subtree or up its parent chain. The tree
 * searches build on the single-object lookups, so they too skip destroyed components.
 */
#pragma once
// Template members of GameObject and Component; included by Component.h once both are complete.

namespace engine {

template <class T>
T* GameObject::getComponent() const {
  // dynamic_cast lets T be a base class or an interface implemented beside Component; the first
  // match in attachment order wins.
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) {
  // An inactive object ends the search for its whole branch, since its descendants are inactive
  // too.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto& c : transform_.children())
    if (auto* t = c->template getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) {
  std::vector<T*> out;
  collectInChildren<T>(out, includeInactive);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() {
  // Starts at the object itself and ignores active state.
  for (Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<T>()) return c;
  return nullptr;
}

// Appends to one shared vector, each parent before its children.
template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive) {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto* t : getComponents<T>()) out.push_back(t);
  for (auto& c : transform_.children()) c->template collectInChildren<T>(out, includeInactive);
}

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

}  // namespace engine
