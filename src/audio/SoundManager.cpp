#include "audio/SoundManager.h"

#include <spdlog/spdlog.h>

#include "core/Singletons.h"
#include "engine/audio_scene/AudioSource.h"

void SoundManager::awake() { Runner::Core::RegisterPersistentFirstWins(instance_, *this, true); }

engine::AudioSource& SoundManager::source(engine::Ref<engine::AudioSource>& slot, bool music) {
  if (!slot) {
    auto& s = gameObject().addComponent<engine::AudioSource>();
    s.loop = music;
    slot = s.ref<engine::AudioSource>();
  }
  return *slot;
}

void SoundManager::PlaySoundEffect(const std::string& name) {
  if (statusEffect == 0) return;
  source(effects_, false).PlayOneShot(name);
}

void SoundManager::PlaySoundMusic(const std::string& name) {
  if (statusMusic == 0) return;
  musicClip_ = name;
  musicPaused_ = false;
  auto& m = source(music_, true);
  m.setClip(name);
  m.setMute(false);
  m.Play();
}

void SoundManager::MuteBackgourndMusic() {
  if (musicClip_.empty()) return;
  musicPaused_ = true;
  if (music_) music_->setMute(true);
}

void SoundManager::UnmuteBackgourndMusic() {
  musicPaused_ = false;
  if (music_) music_->setMute(false);
}

void SoundManager::PlayEffectDieKnockBack() {
  spdlog::debug("PlayEffectDieKnockBack");
  PlaySoundEffect("lose");
}
