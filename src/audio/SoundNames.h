#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// Every catalogue name that a named operation of SoundManager plays. The operations find
// their record through an index into this list, worked out when the catalogue is read.
namespace SoundNames {

inline constexpr std::array<std::string_view, 67> all = {
    "background_music_1",
    "background_music_4",
    "background_music_6",
    "boss_music",
    "tortoiseshell_fly",
    "princess_soundtrack",
    "ui_victory",
    "landing",
    "change_lane",
    "jump",
    "slash_spin",
    "slash",
    "slash_impact",
    "deathblow",
    "boss_roar",
    "button",
    "button1",
    "collect_coin",
    "collect_key",
    "die_chainsaw",
    "lose",
    "die_fall",
    "enemies_hit",
    "footsteps_1",
    "footsteps_2",
    "footsteps_3",
    "lucky_spin_gold_collect",
    "open_chest_gold",
    "open_chest_skin",
    "purchase_skin",
    "reward_1",
    "rewards_boost",
    "tap_to_play_button",
    "unuse_skin",
    "use_skin",
    "wheel_spin",
    "win",
    "perfect",
    "cool",
    "great",
    "excellent",
    "boss_slam",
    "boss_hit",
    "collect_mushroom",
    "double_kill",
    "user_hit",
    "triple_kill",
    "brake",
    "boss_die",
    "SpinBeep",
    "SpinDone",
    "die_yell",
    "castle_collapse",
    "tortoiseshell_boss_turn",
    "tortoiseshell_kick",
    "tortoiseshell_impact",
    "flag_ui_accelerator",
    "flag_ui_accelerator_confirm",
    "flag_jump_to_button",
    "flag_raise",
    "flag_fly",
    "princess_elevator",
    "princess_elevator_point",
    "princess_elevator_stop",
    "princess_open_door",
    "princess_heart",
    "princess_ketto_happy",
};

// The position of a name, at compile time: a name missing from the list does not compile.
consteval size_t indexOf(std::string_view name) {
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == name) return i;
  throw "not a named sound";
}

}  // namespace SoundNames
