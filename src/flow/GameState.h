#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

// The level's state and its sub-modes; frame-driven gameplay acts only in the named ones.
enum class GAME_STATE { MENU = 0, INGAME = 1 };

enum class MENU_MODE {
  PRE_INGAME = 0,            // level shown, waiting for the tap to play
  ENDGAME_LOSING_TEMPO = 1,  // hero died, a revive is still offered
  ENDGAME_LOSING_PERMA = 2,  // level lost, no revive
  ENDGAME_WINNING = 3,       // level won
};

enum class INGAME_MODE {
  RUNNING = 0,                 // running along the track
  ENDGAME_BATTLE_CRY = 1,      // reached the endgame area, intro before the fight
  ENDGAME_FIGHTING = 2,        // endgame fight
  ENDGAME_AFTER_FIGHTING = 3,  // fight won, the scenario's closing sequence
};

template <>
struct engine::EnumNames<GAME_STATE> {
  static constexpr std::string_view names[] = {"MENU", "INGAME"};
};
template <>
struct engine::EnumNames<MENU_MODE> {
  static constexpr std::string_view names[] = {"PRE_INGAME", "ENDGAME_LOSING_TEMPO",
                                               "ENDGAME_LOSING_PERMA", "ENDGAME_WINNING"};
};
template <>
struct engine::EnumNames<INGAME_MODE> {
  static constexpr std::string_view names[] = {"RUNNING", "ENDGAME_BATTLE_CRY", "ENDGAME_FIGHTING",
                                               "ENDGAME_AFTER_FIGHTING"};
};
