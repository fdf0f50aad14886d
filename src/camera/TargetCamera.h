/*
 * Identifies the camera views by number for code and by text for reflected data. The two forms are
 * tied together only by their position in the enum and in the name table.
 */
#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

// The level's virtual cameras; the value is the camera's index in the director's list.
enum class TARGET_CAMERA {
  // Values run from 0 without gaps because they serve as list indices, so reordering them also
  // changes which camera each one selects.
  INTRO_CAMERA,
  NORMAL_CAMERA,
  JUMPING_CAMERA,
  BOSS_ZOOMING_CAMERA,
  BOSS_FIGHTING_CAMERA,
  KICKING_BOSS_SHELL_CAMERA,
  BOSS_SHELL_FOLLOWING_CAMERA,
  ELEVATOR_CAMERA,
  MEETING_PRINCESS_CAMERA,
  HIGH_STRIKER_CAMERA,
  ENDGAME_LOSING_CAMERA,
};

template <>
struct engine::EnumNames<TARGET_CAMERA> {
  // Entry i must spell the enumerator of value i: KICKING_BOSS_SHELL_CAMERA is 5, so it is the
  // sixth text.
  static constexpr std::string_view names[] = {"INTRO_CAMERA",
                                               "NORMAL_CAMERA",
                                               "JUMPING_CAMERA",
                                               "BOSS_ZOOMING_CAMERA",
                                               "BOSS_FIGHTING_CAMERA",
                                               "KICKING_BOSS_SHELL_CAMERA",
                                               "BOSS_SHELL_FOLLOWING_CAMERA",
                                               "ELEVATOR_CAMERA",
                                               "MEETING_PRINCESS_CAMERA",
                                               "HIGH_STRIKER_CAMERA",
                                               "ENDGAME_LOSING_CAMERA"};
};
