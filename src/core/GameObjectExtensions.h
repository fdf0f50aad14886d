#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace Runner::Core::Ultis {

// The object's component of type T, added first when missing.
template <class T>
T& GetOrAddComponent(engine::GameObject& obj) {
  if (T* c = obj.getComponent<T>()) return *c;
  return obj.addComponent<T>();
}

// Sets the layer of the object and of every descendant, depth first.
inline void SetLayerRecursively(engine::GameObject& obj, int layer) {
  obj.setLayer(layer);
  for (auto& c : obj.transform().children()) SetLayerRecursively(*c, layer);
}

// Destroys every direct child (at the end of the frame).
inline void DestroyAllChildren(engine::GameObject& obj) {
  auto children = obj.transform().children();
  for (auto& c : children) engine::Engine::get().destroy(*c);
}

}  // namespace Runner::Core::Ultis
