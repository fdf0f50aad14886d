#pragma once
#include <memory>

namespace engine {

// A non-owning reference to an engine object (scene object, component or asset).
// It reads as none once the object has been destroyed, so a holder never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
  Ref(const std::weak_ptr<T>& p) : ptr_(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.weak()) {}

  // The object, or nullptr when it is gone or was destroyed.
  T* get() const {
    T* p = ptr_.lock().get();
    return (p && isAlive(p)) ? p : nullptr;
  }
  std::shared_ptr<T> lock() const {
    auto p = ptr_.lock();
    return (p && isAlive(p.get())) ? p : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return get() == o.get();
  }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { ptr_.reset(); }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  static bool isAlive(const T* p);
  std::weak_ptr<T> ptr_;
};

// Engine objects carry a destroyed flag that flips when the engine tears them down;
// anything else is alive as long as it exists.
namespace detail {
template <class T>
concept HasDestroyedFlag = requires(const T* t) {
  { t->isDestroyed() } -> std::convertible_to<bool>;
};
}  // namespace detail

template <class T>
bool Ref<T>::isAlive(const T* p) {
  if constexpr (detail::HasDestroyedFlag<T>)
    return !p->isDestroyed();
  else
    return true;
}

}  // namespace engine
