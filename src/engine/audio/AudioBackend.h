#pragma once
#include <string>
#include <string_view>

#include "engine/audio/AudioIds.h"

namespace engine::audio {

// Sound output. A clip is a loaded sound file; a voice is one playing of a
// clip (what an audio source plays). Calls with an unknown or stale id do
// nothing. Everything runs on the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // WAV or OGG. A missing or unreadable file logs an error naming it and gives
  // an invalid id.
  virtual ClipId loadClip(const std::string& path) = 0;
  virtual void unloadClip(ClipId clip) = 0;             // stops its voices
  virtual double clipLength(ClipId clip) const = 0;     // seconds, 0 when unknown
  virtual std::string clipName(ClipId clip) const = 0;  // file name without folder and extension

  // Starts a voice; volume 0..1. Invalid id when the clip is unknown or no
  // voice could be had.
  virtual VoiceId play(ClipId clip, float volume = 1.f, bool loop = false) = 0;
  // A fire-and-forget, non-looping voice. The id may be kept to pause, pitch or
  // stop it with the source it belongs to.
  virtual VoiceId playOneShot(ClipId clip, float volumeScale = 1.f) = 0;

  virtual void stop(VoiceId v) = 0;
  virtual void pause(VoiceId v) = 0;
  virtual void unpause(VoiceId v) = 0;
  virtual void setVolume(VoiceId v, float volume) = 0;
  virtual void setMute(VoiceId v, bool muted) = 0;  // keeps playing silently
  // Playback rate, 1 normal; slower is lower and longer (as tape). Clamped to
  // 0..4.
  virtual void setPitch(VoiceId v, float pitch) = 0;

  // Playing: started, not finished, not paused (a muted voice is playing).
  virtual bool isPlaying(VoiceId v) const = 0;
  virtual bool isPaused(VoiceId v) const = 0;
  virtual bool exists(VoiceId v) const = 0;  // playing or paused

  virtual void stopAll() = 0;
  virtual void setMasterVolume(float volume) = 0;
  virtual void setMasterMute(bool muted) = 0;
  // Holds every voice while the app is paused, without touching each voice's
  // own pause state.
  virtual void setAppPaused(bool paused) = 0;

  // Once a frame: reaps finished voices (and, for the silent back-end,
  // advances its clock by dt).
  virtual void update(double dt) = 0;

  virtual std::string_view name() const = 0;
};

}  // namespace engine::audio
