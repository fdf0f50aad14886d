#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine::physics {

// Handle of a body in a PhysicsWorld. The generation makes a handle of a removed body read as
// invalid even after its slot has been reused by a new body. A default-constructed id is never
// valid.
struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 means "no body"

  constexpr bool isNull() const { return generation == 0; }
  friend constexpr bool operator==(BodyId, BodyId) = default;
};

}  // namespace engine::physics

template <>
struct std::hash<engine::physics::BodyId> {
  std::size_t operator()(engine::physics::BodyId id) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
  }
};
