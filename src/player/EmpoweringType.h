#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

// What a power gate does to the hero's attack.
enum class EMPOWERING_TYPE { ADD = 0, MULTIPLY = 1 };

template <>
struct engine::EnumNames<EMPOWERING_TYPE> {
  static constexpr std::string_view names[] = {"ADD", "MULTIPLY"};
};
