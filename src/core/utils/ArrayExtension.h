#pragma once
#include <concepts>
#include <vector>

namespace Runner::Core::Ultis {

// Linear lookups over the game's lists (the item catalogue is searched by ID this way).
class ArrayExtension {
 public:
  ArrayExtension() = delete;

  // The first element for which pred(element) is true, or nullptr. A missing list (nullptr)
  // gives nullptr without calling the predicate. The pointer is into the list: it is valid
  // as long as the list is not changed.
  template <class T, std::predicate<const T&> Pred>
  static const T* Find(const std::vector<T>* array, Pred pred) {
    if (array == nullptr) return nullptr;
    for (const T& element : *array) {
      if (pred(element)) return &element;
    }
    return nullptr;
  }

  template <class T, std::predicate<const T&> Pred>
  static T* Find(std::vector<T>* array, Pred pred) {
    return const_cast<T*>(Find(static_cast<const std::vector<T>*>(array), pred));
  }
};

}  // namespace Runner::Core::Ultis
