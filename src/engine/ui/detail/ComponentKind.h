#pragma once
#include <cstdint>

namespace engine {
class Component;
}

namespace engine::ui::detail {

// What a component is to the UI walks, worked out once per component type: the walks meet
// every component of every element each frame, and casting each one every time is most of
// their cost. Main thread only.
enum ComponentKind : uint8_t { kOther = 0, kRect = 1, kGroup = 2, kMask = 4, kGraphic = 8 };
uint8_t kindOf(const Component& c);

}  // namespace engine::ui::detail
