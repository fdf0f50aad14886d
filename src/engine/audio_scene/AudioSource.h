#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioIds.h"
#include "engine/audio_scene/AudioSystem.h"
#include "engine/audio_scene/IPitchedAudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

// Plays a clip from its object: music, loops and one-shots.
//
// The source's own clip plays with Play (one voice: a new Play restarts it; giving the source
// another clip stops it). One-shots play on top and belong to the source too: Stop, Pause,
// UnPause, mute and pitch act on them as well. The clip named in content is asked for when the
// object awakes, so its decode runs while the scene loads.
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
  void PlayOneShot(SoundClip clip, float volumeScale = 1.f);
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);
  // The own clip or a one-shot is playing (started, not ended, not paused).
  bool isPlaying() const;
  // The own clip is paused (and not ended).
  bool isPaused() const;
  void setVolume(float v);
  void setMute(bool m);
  void setPitch(float p) override;
  float pitch() const override { return pitch_; }
  // Another clip stops what the own clip plays; the same one leaves it.
  void setClip(const std::string& name);
  void setClip(SoundClip c);
  SoundClip soundClip();

  void reflect(FieldIO& io) override;
  void awake() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  audio::AudioBackend* backend() const;
  void resolve();  // the handle of `clip`, when the name changed
  template <class F>
  void eachVoice(F&& f);

  SoundClip clip_;
  std::string resolvedName_;
  audio::VoiceId voice_;
  std::vector<audio::VoiceId> oneShots_;
  float pitch_ = 1.f;
};

}  // namespace engine
