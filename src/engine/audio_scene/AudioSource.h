#pragma once
#include <string>

#include "engine/audio/AudioIds.h"
#include "engine/audio_scene/IPitchedAudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

// Plays a clip from its object: music, loops and one-shots.
class AudioSource : public Component, public IPitchedAudioSource {
 public:
  std::string clip;  // a sound name, e.g. "background_music_1"
  float volume = 1.f;
  float pitchField = 1.f;  // as content sets it
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);
  bool isPlaying() const;
  void setVolume(float v);
  void setMute(bool m);
  void setPitch(float p) override;
  float pitch() const override { return pitch_; }
  void setClip(const std::string& name);

  void reflect(FieldIO& io) override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  audio::VoiceId voice_;
  float pitch_ = 1.f;
};

void registerAudioSceneTypes(class TypeRegistry& types);

}  // namespace engine
