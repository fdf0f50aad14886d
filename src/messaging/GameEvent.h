/*
 * Provides assets that broadcast to subscribed listeners, one type without data and a template
 * that passes a payload. Both forward adding, removing and raising to a Listeners list, keyed by
 * owner, method and a number for the callback's form. Removal must rebuild the same key, or the
 * registration stays.
 */
#pragma once
#include "engine/core/Asset.h"
#include "messaging/Listeners.h"

// A named broadcast point without payload.
class GameEvent : public engine::Asset {
 public:
  void Raise() { listeners_.raise(); }
  template <class C>
  void AddListener(C* obj, void (C::*method)()) {
    // The callback holds a raw pointer. The list watches the lifetime of components only, so any
    // other owner must remove itself before it is destroyed.
    listeners_.addMember(
        obj, method, [obj, method] { (obj->*method)(); }, 0);
  }
  template <class C>
  void RemoveListener(C* obj, void (C::*method)()) {
    listeners_.remove(ListenerKey::of(obj, method, 0));
  }
  // A free callback identified by a key of the caller's choosing.
  void AddListener(const void* key, std::function<void()> fn) {
    // The null method and the number 9 keep this key apart from the owner's member callbacks.
    listeners_.add(ListenerKey::of(key, nullptr, 9), std::move(fn));
  }
  void RemoveListener(const void* key) { listeners_.remove(ListenerKey::of(key, nullptr, 9)); }
  size_t ListenerCount() const { return listeners_.count(); }

 private:
  Listeners<> listeners_;
};

// A channel with a payload. Argument-less listeners are accepted too.
template <class T>
class TypedGameEvent : public engine::Asset {
 public:
  void Raise(const T& payload) { listeners_.raise(payload); }
  template <class C>
  void AddListener(C* obj, void (C::*method)(T)) {
    // Here 1 means a by-value argument, 2 a const reference and 0 none, matching the
    // RemoveListener overloads.
    listeners_.addMember(
        obj, method, [obj, method](const T& v) { (obj->*method)(v); }, 1);
  }
  template <class C>
  void AddListener(C* obj, void (C::*method)(const T&)) {
    listeners_.addMember(
        obj, method, [obj, method](const T& v) { (obj->*method)(v); }, 2);
  }
  template <class C>
  void AddListener(C* obj, void (C::*method)()) {
    listeners_.addMember(
        obj, method, [obj, method](const T&) { (obj->*method)(); }, 0);
  }
  template <class C>
  void RemoveListener(C* obj, void (C::*method)(T)) {
    listeners_.remove(ListenerKey::of(obj, method, 1));
  }
  template <class C>
  void RemoveListener(C* obj, void (C::*method)(const T&)) {
    listeners_.remove(ListenerKey::of(obj, method, 2));
  }
  template <class C>
  void RemoveListener(C* obj, void (C::*method)()) {
    listeners_.remove(ListenerKey::of(obj, method, 0));
  }
  void AddListener(const void* key, std::function<void(const T&)> fn) {
    listeners_.add(ListenerKey::of(key, nullptr, 9), std::move(fn));
  }
  void RemoveListener(const void* key) { listeners_.remove(ListenerKey::of(key, nullptr, 9)); }
  size_t ListenerCount() const { return listeners_.count(); }

 protected:
  void RemoveAllListeners() { listeners_.clear(); }

 private:
  // Listeners get a reference, so changing a Variable during its raise changes what later ones
  // receive.
  Listeners<const T&> listeners_;
};
