/*
 * Pairs kill-streak messages with their texts by position, so both lists must keep the same order.
 */
#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

// Kill-streak messages.
enum class ComboEnum { COOL, GREAT, EXCELLENT, PERFECT, DOUBLE_KILL, TRIPLE_KILL };

template <>
struct engine::EnumNames<ComboEnum> {
  static constexpr std::string_view names[] = {"COOL",    "GREAT",       "EXCELLENT",
                                               "PERFECT", "DOUBLE_KILL", "TRIPLE_KILL"};
};
