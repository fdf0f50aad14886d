#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

enum class AudioOp {
  Play,
  OneShot,
  Stop,
  Pause,
  Unpause,
  Volume,
  Mute,
  Pitch,
  Finished,
  StopAll,
  AppPause,
  AppResume
};

const char* toString(AudioOp op);

struct AudioLogEntry {
  double time = 0.0;  // the back-end's clock (sum of update() steps)
  AudioOp op = AudioOp::Play;
  VoiceId voice;
  ClipId clip;
  std::string clipName;
  float value = 0.f;  // volume, pitch or mute flag, as the operation has it
  bool loop = false;
};

// Plays nothing but keeps the same semantics as the real mixer, on a clock
// driven by update(dt): looping voices keep playing, others end after the
// clip's length (divided by their pitch). Every operation is logged for tests
// and headless runs to inspect.
class SilentAudioBackend final : public AudioBackend {
 public:
  // probeFiles: loadClip reads the file's header (length, validity); off: any
  // path loads as a clip of `defaultLength` seconds.
  explicit SilentAudioBackend(bool probeFiles = true, double defaultLength = 1.0);

  // A clip without a file, for tests.
  ClipId addClip(const std::string& name, double lengthSeconds);

  ClipId loadClip(const std::string& path) override;
  void unloadClip(ClipId clip) override;
  double clipLength(ClipId clip) const override;
  std::string clipName(ClipId clip) const override;
  VoiceId play(ClipId clip, float volume = 1.f, bool loop = false) override;
  VoiceId playOneShot(ClipId clip, float volumeScale = 1.f) override;
  void stop(VoiceId v) override;
  void pause(VoiceId v) override;
  void unpause(VoiceId v) override;
  void setVolume(VoiceId v, float volume) override;
  void setMute(VoiceId v, bool muted) override;
  void setPitch(VoiceId v, float pitch) override;
  bool isPlaying(VoiceId v) const override;
  bool isPaused(VoiceId v) const override;
  bool exists(VoiceId v) const override;
  void stopAll() override;
  void setMasterVolume(float volume) override { masterVolume_ = volume; }
  void setMasterMute(bool muted) override { masterMuted_ = muted; }
  void setAppPaused(bool paused) override;
  void update(double dt) override;
  std::string_view name() const override { return "silent"; }

  // Inspection.
  const std::vector<AudioLogEntry>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  int countPlays(const std::string& clipName) const;  // Play and OneShot entries
  std::vector<AudioLogEntry> entries(AudioOp op) const;
  double now() const { return now_; }
  double position(VoiceId v) const;  // seconds into the clip
  float volume(VoiceId v) const;     // -1 when unknown
  float pitch(VoiceId v) const;
  bool muted(VoiceId v) const;
  float masterVolume() const { return masterVolume_; }
  bool masterMuted() const { return masterMuted_; }
  bool appPaused() const { return appPaused_; }
  int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Clip {
    std::string name;
    double length = 0.0;
  };
  struct Voice {
    ClipId clip;
    float volume = 1.f, pitch = 1.f;
    bool loop = false, paused = false, muted = false;
    double position = 0.0;
  };
  VoiceId start(ClipId clip, float volume, bool loop, AudioOp op);
  void record(AudioOp op, VoiceId v, float value = 0.f);
  const Voice* voice(VoiceId v) const;

  bool probe_;
  double defaultLength_;
  std::map<uint32_t, Clip> clips_;
  std::map<uint32_t, Voice> voices_;
  uint32_t nextClip_ = 1, nextVoice_ = 1;
  double now_ = 0.0;
  float masterVolume_ = 1.f;
  bool masterMuted_ = false, appPaused_ = false;
  std::vector<AudioLogEntry> log_;
};

}  // namespace engine::audio
