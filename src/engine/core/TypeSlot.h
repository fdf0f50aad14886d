#pragma once
#include <cstddef>

namespace engine {

namespace detail {
std::size_t nextTypeSlot();
}

// A small number for each type that asks for one, dense from 0. It indexes the engine's service
// table and the scenes' instance and peer tables, so finding a per-engine thing costs an array
// index: no name and no hash. The numbers name types, not state: each is handed out once, the
// first time its type asks, and is the same for every engine of the process.
template <class T>
std::size_t typeSlot() {
  static const std::size_t slot = detail::nextTypeSlot();
  return slot;
}

}  // namespace engine
