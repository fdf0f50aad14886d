#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

// The local axis a cylinder rolls back and forth along.
enum class CylinderMovingAxis { X = 0, Y = 1, Z = 2 };
enum class FlatCylinderMovingAxis { X = 0, Y = 1, Z = 2 };
// The world axis a loop rotator turns about.
enum class SpinAxis { X = 0, Y = 1, Z = 2 };

template <>
struct engine::EnumNames<CylinderMovingAxis> {
  static constexpr std::string_view names[] = {"X", "Y", "Z"};
};
template <>
struct engine::EnumNames<FlatCylinderMovingAxis> {
  static constexpr std::string_view names[] = {"X", "Y", "Z"};
};
template <>
struct engine::EnumNames<SpinAxis> {
  static constexpr std::string_view names[] = {"X", "Y", "Z"};
};
