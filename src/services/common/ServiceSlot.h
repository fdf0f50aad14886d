#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace Runner::Services {

// The implementation of an outside-service interface installed on an engine (the app installs
// the real ones; tests install their own). One per interface and engine.
template <class I>
struct ServiceSlot {
  std::shared_ptr<I> impl;
};

template <class I>
void installService(engine::Engine& e, std::shared_ptr<I> impl) {
  e.service<ServiceSlot<I>>().impl = std::move(impl);
}

// The installed implementation, or none.
template <class I>
std::shared_ptr<I> findService(engine::Engine& e) {
  auto* slot = e.findService<ServiceSlot<I>>();
  return slot ? slot->impl : nullptr;
}

template <class I>
std::shared_ptr<I> findService() {
  auto* e = engine::Engine::current();
  return e ? findService<I>(*e) : nullptr;
}

// Where a persistent manager registers itself: one reference per class and engine, read by the
// class's static Instance().
template <class T>
struct InstanceSlot {
  engine::Ref<T> ref;
};

template <class T>
T* registeredInstance() {
  auto* e = engine::Engine::current();
  if (!e) return nullptr;
  auto* slot = e->findService<InstanceSlot<T>>();
  return slot ? slot->ref.get() : nullptr;
}

template <class T>
void registerInstance(T& self) {
  engine::Engine::get().service<InstanceSlot<T>>().ref = self.template ref<T>();
}

// Forgets the registration when it is still `self` (a later copy may have taken over).
template <class T>
void unregisterInstance(T& self) {
  auto* e = engine::Engine::current();
  if (!e) return;
  if (auto* slot = e->findService<InstanceSlot<T>>();
      slot && slot->ref.weak().lock().get() == &self)
    slot->ref.reset();
}

}  // namespace Runner::Services
