#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

namespace OrbitEngine::UI {

// How a grid orders its children before laying them out.
enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

}  // namespace OrbitEngine::UI

template <>
struct engine::EnumNames<OrbitEngine::UI::Sorting> {
  static constexpr std::string_view names[] = {"None", "Alphabetic", "Horizontal", "Vertical",
                                               "Custom"};
};
