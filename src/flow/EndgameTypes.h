#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

// Endgame enumerations read on every side of the endgame (state machine, hero, camera, boss).

// The level's finale, chosen from the displayed level.
enum class ENDGAME_SCENARIO { TREASURE = 0, HIGH_STRIKER = 1, PRINCESS = 2, BOSS_SHELL = 3 };

enum class BOSS_TYPE { USUAL_BOSS = 0, TREASURE_BOSS = 1 };

// Where a blow lands on a usual boss: picks its hit effect and its be-hit animation.
enum class USUAL_BOSS_VULNERABLE_PART { UPPER_BODY = 0, CENTER_BODY = 1, LOWER_BODY = 2 };

template <>
struct engine::EnumNames<ENDGAME_SCENARIO> {
  static constexpr std::string_view names[] = {"TREASURE", "HIGH_STRIKER", "PRINCESS",
                                               "BOSS_SHELL"};
};
template <>
struct engine::EnumNames<BOSS_TYPE> {
  static constexpr std::string_view names[] = {"USUAL_BOSS", "TREASURE_BOSS"};
};
template <>
struct engine::EnumNames<USUAL_BOSS_VULNERABLE_PART> {
  static constexpr std::string_view names[] = {"UPPER_BODY", "CENTER_BODY", "LOWER_BODY"};
};
