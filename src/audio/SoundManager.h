#pragma once
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundNames.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/feedback/SoundPlayer.h"

namespace engine {
class AudioSource;
}

// Plays the game's music and effects through two audio sources, looking clips up by name in
// its catalogue of Sound records (the first record of a name is used). It keeps the player's
// music, effects and vibration switches (music and effects are remembered in the preferences,
// vibration starts off on every run), mutes both sources while the app is paused or without
// focus, and damps bursts of coin sounds.
//
// Gameplay calls one named operation per sound (PlayEffectCollectCoin, PlayMusicBoss, ...).
// Persistent; the first one wins and a later copy removes its whole object. The catalogue is
// read at awake: every clip's decode starts then, and each named operation finds its record by
// an index, so playing a sound decodes nothing and looks up no name.
class SoundManager : public engine::Component, public engine::feedback::ISoundPlayer {
 public:
  static SoundManager* instance();

  engine::Ref<engine::AudioSource> musicSource;   // none: one is added to this object
  engine::Ref<engine::AudioSource> effectSource;  // likewise
  std::vector<Sound> sounds;

  int statusMusic = 1;
  int statusEffect = 1;
  int vibration = 0;
  std::vector<std::string> clipsPlaying;  // started by PlayLimitSound in the last 0.2 s
  bool isPauseMusicSource = false, isPauseEffectSource = false;  // paused by PauseAll
  int coinCount = 0;  // coin sounds started in the last 0.1 s

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;

  void PlaySoundMusic(const std::string& name);
  void PlaySoundEffect(const std::string& name);
  void PlayLimitSound(const std::string& name);
  engine::Coroutine WaitForCompleteSound(std::string name);
  engine::Coroutine countdownCoin(float delay);
  void MuteBackgourndMusic();
  void UnmuteBackgourndMusic();
  void PauseAll();
  void UnpauseAll();
  void SetStatusMusicOn();
  void SetStatusMusicOff();
  void SetStatusEffectOn();
  void SetStatusEffectOff();
  void SetVibrationOn();
  void SetVibrationOff();
  int GetStatusMusic() const { return statusMusic; }
  int GetStatusEffect() const { return statusEffect; }
  int GetVibration() const { return vibration; }
  engine::Coroutine Init();

  // The music source: the clip it holds and whether it is paused.
  std::string CurrentMusic() const;
  bool IsMusicPaused() const;

  // Feedback sequences' sounds play as effects, following the effects switch.
  void playOneShot(std::string_view sound, float volume) override;

  void PlayMusicBg1() { playNamedMusic(SoundNames::indexOf("background_music_1")); }
  void PlayMusicBg4() { playNamedMusic(SoundNames::indexOf("background_music_4")); }
  void PlayMusicBg6() { playNamedMusic(SoundNames::indexOf("background_music_6")); }
  void PlayMusicBoss() { playNamedMusic(SoundNames::indexOf("boss_music")); }
  void PlayMusicTurtleShellFly() { playNamedMusic(SoundNames::indexOf("tortoiseshell_fly")); }
  void PlayMusicPrincessSoundtrack() { playNamedMusic(SoundNames::indexOf("princess_soundtrack")); }
  void PlayEffectUIVictory() { playNamedEffect(SoundNames::indexOf("ui_victory")); }
  void PlayEffectLanding() { playNamedEffect(SoundNames::indexOf("landing")); }
  void PlayEffectChangeLane() { playNamedEffect(SoundNames::indexOf("change_lane")); }
  void PlayEffectJump() { playNamedEffect(SoundNames::indexOf("jump")); }
  void PlayEffectSlashSpin() { playNamedEffect(SoundNames::indexOf("slash_spin")); }
  void PlayEffectSlash() { playNamedEffect(SoundNames::indexOf("slash")); }
  void PlayEffectSlashImpact() { playNamedEffect(SoundNames::indexOf("slash_impact")); }
  void PlayEffectDeathBlow() { playNamedEffect(SoundNames::indexOf("deathblow")); }
  void PlayEffectBossRoar() { playNamedEffect(SoundNames::indexOf("boss_roar")); }
  void PlayEffectButton() { playNamedEffect(SoundNames::indexOf("button")); }
  void PlayEffectButton1() { playNamedEffect(SoundNames::indexOf("button1")); }
  void PlayEffectCollectCoin() { playNamedEffect(SoundNames::indexOf("collect_coin")); }
  void PlayEffectCollectKey() { playNamedEffect(SoundNames::indexOf("collect_key")); }
  void PlayEffectDieChainSaw() { playNamedEffect(SoundNames::indexOf("die_chainsaw")); }
  void PlayEffectDieKnockBack();  // also writes a debug line
  void PlayEffectDieFall() { playNamedEffect(SoundNames::indexOf("die_fall")); }
  void PlayEffectEnemiesHit() { playNamedEffect(SoundNames::indexOf("enemies_hit")); }
  void PlayEffectFootSteps1() { playNamedEffect(SoundNames::indexOf("footsteps_1")); }
  void PlayEffectFootSteps2() { playNamedEffect(SoundNames::indexOf("footsteps_2")); }
  void PlayEffectFootSteps3() { playNamedEffect(SoundNames::indexOf("footsteps_3")); }
  void PlayEffectLose() { playNamedEffect(SoundNames::indexOf("lose")); }
  void PlayEffectLuckySpinCollect() {
    playNamedEffect(SoundNames::indexOf("lucky_spin_gold_collect"));
  }
  void PlayEffectOpenChestGold() { playNamedEffect(SoundNames::indexOf("open_chest_gold")); }
  void PlayEffectOpenChestSkin() { playNamedEffect(SoundNames::indexOf("open_chest_skin")); }
  void PlayEffectPurchaseSkin() { playNamedEffect(SoundNames::indexOf("purchase_skin")); }
  void PlayEffectReward1() { playNamedEffect(SoundNames::indexOf("reward_1")); }
  void PlayEffectRewardBoost() { playNamedEffect(SoundNames::indexOf("rewards_boost")); }
  void PlayEffectTapPlayButton() { playNamedEffect(SoundNames::indexOf("tap_to_play_button")); }
  void PlayEffectUnUseSkin() { playNamedEffect(SoundNames::indexOf("unuse_skin")); }
  void PlayEffectUseSkin() { playNamedEffect(SoundNames::indexOf("use_skin")); }
  void PlayEffectWheelSpin() { playNamedEffect(SoundNames::indexOf("wheel_spin")); }
  void PlayEffectWin() { playNamedEffect(SoundNames::indexOf("win")); }
  void PlayEffectPerfect() { playNamedEffect(SoundNames::indexOf("perfect")); }
  void PlayEffectCool() { playNamedEffect(SoundNames::indexOf("cool")); }
  void PlayEffectGreat() { playNamedEffect(SoundNames::indexOf("great")); }
  void PlayEffectExellent() { playNamedEffect(SoundNames::indexOf("excellent")); }
  void PlayEffectBossSlam() { playNamedEffect(SoundNames::indexOf("boss_slam")); }
  void PlayEffectBossHit() { playNamedEffect(SoundNames::indexOf("boss_hit")); }
  void PlayEffectCollectMushroom() { playNamedEffect(SoundNames::indexOf("collect_mushroom")); }
  void PlayEffectDoubleKill() { playNamedEffect(SoundNames::indexOf("double_kill")); }
  void PlayEffectUserHit() { playNamedEffect(SoundNames::indexOf("user_hit")); }
  void PlayEffectTripleKill() { playNamedEffect(SoundNames::indexOf("triple_kill")); }
  void PlayEffectBrake() { playNamedEffect(SoundNames::indexOf("brake")); }
  void PlayEffectBossDie() { playNamedEffect(SoundNames::indexOf("boss_die")); }
  void PlayEffectWheelBeep() { playNamedEffect(SoundNames::indexOf("SpinBeep")); }
  void PlayEffectWheelDone() { playNamedEffect(SoundNames::indexOf("SpinDone")); }
  void PlayEffectDieYell() { playNamedEffect(SoundNames::indexOf("die_yell")); }
  void PlayEffectCastleCollapse() { playNamedEffect(SoundNames::indexOf("castle_collapse")); }
  void PlayEffectTurtleBossShellBossTurn() {
    playNamedEffect(SoundNames::indexOf("tortoiseshell_boss_turn"));
  }
  void PlayEffectTurtleShellKick() { playNamedEffect(SoundNames::indexOf("tortoiseshell_kick")); }
  void PlayEffectTurtleShellImpact() {
    playNamedEffect(SoundNames::indexOf("tortoiseshell_impact"));
  }
  void PlayEffectFlagUIAccelerator() {
    playNamedEffect(SoundNames::indexOf("flag_ui_accelerator"));
  }
  void PlayEffectFlagUIAcceleratorConfirm() {
    playNamedEffect(SoundNames::indexOf("flag_ui_accelerator_confirm"));
  }
  void PlayEffectFlagJumpToButton() { playNamedEffect(SoundNames::indexOf("flag_jump_to_button")); }
  void PlayEffectFlagRaise() { playNamedEffect(SoundNames::indexOf("flag_raise")); }
  void PlayEffectFlagFly() { playNamedEffect(SoundNames::indexOf("flag_fly")); }
  void PlayEffectPrincessElevator() { playNamedEffect(SoundNames::indexOf("princess_elevator")); }
  void PlayEffectPrincessElevatorPoint() {
    playNamedEffect(SoundNames::indexOf("princess_elevator_point"));
  }
  void PlayEffectPrincessElevatorStop() {
    playNamedEffect(SoundNames::indexOf("princess_elevator_stop"));
  }
  void PlayEffectPrincessOpenDoors() { playNamedEffect(SoundNames::indexOf("princess_open_door")); }
  void PlayEffectPrincessHeart() { playNamedEffect(SoundNames::indexOf("princess_heart")); }
  void PlayEffectPrincessKettoHappy() {
    playNamedEffect(SoundNames::indexOf("princess_ketto_happy"));
  }

 private:
  void playNamedMusic(size_t named);
  void playNamedEffect(size_t named);
  void playMusicRecord(int record);
  void playEffectRecord(int record);
  int findRecord(std::string_view name) const;  // -1 when none
  void readCatalogue();
  void holdWhileAway();
  engine::AudioSource& ensureSource(engine::Ref<engine::AudioSource>& slot, const char* name,
                                    bool loop);
  static void remember(const char* key, int value);

  std::array<int, SoundNames::all.size()> named_{};  // record of each named sound, -1 none
  bool appPaused_ = false, appUnfocused_ = false, heldWhileAway_ = false;
};
