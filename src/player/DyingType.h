#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

// How a hazard kills the hero.
enum class DYING_TYPE { FORCED_BACK = 0, FALLING_DOWN = 1 };

template <>
struct engine::EnumNames<DYING_TYPE> {
  static constexpr std::string_view names[] = {"FORCED_BACK", "FALLING_DOWN"};
};
