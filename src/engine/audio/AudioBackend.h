#pragma once
#include <string>
#include <string_view>

#include "engine/audio/AudioIds.h"

namespace engine::audio {

// Sound output. A clip is a loaded sound file; a voice is one playing of a
// clip (what an audio source plays). Calls with an unknown or stale id do
// nothing. Everything runs on the main thread (decoding excepted, see
// loadClipAsync).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // WAV or OGG, decoded here and now. A missing or unreadable file logs an
  // error naming it and gives an invalid id.
  virtual ClipId loadClip(const std::string& path) = 0;
  // The same, but the decoding runs on the back-end's loader thread and this
  // returns at once (a back-end with nothing to decode loads at once). The
  // clip can be played straight away: a voice of a clip still decoding starts
  // at the update() that receives the decode, with whatever was done to it
  // meanwhile (paused, muted, pitched); if the decode fails, the error is
  // logged then and its voices end. A missing file gives an invalid id at once.
  virtual ClipId loadClipAsync(const std::string& path) { return loadClip(path); }
  virtual bool clipLoading(ClipId clip) const { return false; }  // decode not yet received
  // Blocks until every decode asked for has ended and takes the clips in
  // (tests, tools, benchmarks; never in a frame).
  virtual void finishLoads() {}
  virtual void unloadClip(ClipId clip) = 0;             // stops its voices
  virtual double clipLength(ClipId clip) const = 0;     // seconds, 0 when unknown or loading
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

  // Once a frame: takes in finished decodes (starting the voices waiting for
  // them), reaps finished voices (and, for the silent back-end, advances its
  // clock by dt).
  virtual void update(double dt) = 0;

  virtual std::string_view name() const = 0;
};

}  // namespace engine::audio
