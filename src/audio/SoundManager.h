#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// Plays the game's music and effects by name. Persistent; the first one wins and a later copy
// removes its whole object.
//
// This holds what gameplay calls today: the named operations play their sound through two audio
// sources on this object (one for the music, one for effects). The catalogue of volumes, the
// switches' preferences and the coin damping come with the rest of the audio work.
class SoundManager : public engine::Component {
 public:
  static SoundManager* instance() { return instance_.get(); }

  int statusMusic = 1;
  int statusEffect = 1;
  int vibration = 0;

  void awake() override;

  void PlaySoundEffect(const std::string& name);
  void PlaySoundMusic(const std::string& name);
  void MuteBackgourndMusic();
  void UnmuteBackgourndMusic();

  // The music source: the clip it holds and whether it is paused.
  const std::string& CurrentMusic() const { return musicClip_; }
  bool IsMusicPaused() const { return musicPaused_; }

  void PlayMusicBoss() { PlaySoundMusic("boss_music"); }
  void PlayEffectUIVictory() { PlaySoundEffect("ui_victory"); }
  void PlayEffectLanding() { PlaySoundEffect("landing"); }
  void PlayEffectChangeLane() { PlaySoundEffect("change_lane"); }
  void PlayEffectJump() { PlaySoundEffect("jump"); }
  void PlayEffectSlashSpin() { PlaySoundEffect("slash_spin"); }
  void PlayEffectSlash() { PlaySoundEffect("slash"); }
  void PlayEffectSlashImpact() { PlaySoundEffect("slash_impact"); }
  void PlayEffectDeathBlow() { PlaySoundEffect("deathblow"); }
  void PlayEffectDieKnockBack();
  void PlayEffectDieFall() { PlaySoundEffect("die_fall"); }
  void PlayEffectEnemiesHit() { PlaySoundEffect("enemies_hit"); }
  void PlayEffectLose() { PlaySoundEffect("lose"); }
  void PlayEffectTapPlayButton() { PlaySoundEffect("tap_to_play_button"); }
  void PlayEffectWin() { PlaySoundEffect("win"); }
  void PlayEffectBrake() { PlaySoundEffect("brake"); }
  void PlayEffectDieYell() { PlaySoundEffect("die_yell"); }
  void PlayEffectPrincessElevator() { PlaySoundEffect("princess_elevator"); }
  void PlayEffectPrincessElevatorStop() { PlaySoundEffect("princess_elevator_stop"); }
  void PlayEffectPrincessKettoHappy() { PlaySoundEffect("princess_ketto_happy"); }

 private:
  engine::AudioSource& source(engine::Ref<engine::AudioSource>& slot, bool music);
  static inline engine::Ref<SoundManager> instance_;
  engine::Ref<engine::AudioSource> music_, effects_;
  std::string musicClip_;
  bool musicPaused_ = false;
};
