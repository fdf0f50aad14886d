#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::audio {

class WorkerThread;

struct MixerOptions {
  int frequency = 44100;
  int channels = 2;
  int bufferFrames = 1024;
  int voices = 32;  // voices playing at once; the oldest one-shot gives way when all are busy
};

// SDL2_mixer output. Clips are decoded into memory (music too: a looping
// voice), by loadClipAsync on a loader thread of this back-end. Every voice
// goes through a per-channel effect that resamples the clip, which gives pitch
// (SDL_mixer has no pitch control of its own).
class MixerAudioBackend final : public AudioBackend {
 public:
  // Null and a reason in `error` when no audio device can be opened.
  static std::unique_ptr<MixerAudioBackend> create(const MixerOptions& options = {},
                                                   std::string* error = nullptr);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  ClipId loadClip(const std::string& path) override;
  ClipId loadClipAsync(const std::string& path) override;
  bool clipLoading(ClipId clip) const override;
  void finishLoads() override;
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
  void setMasterVolume(float volume) override;
  void setMasterMute(bool muted) override;
  void setAppPaused(bool paused) override;
  void update(double dt) override;
  std::string_view name() const override { return "sdl2-mixer"; }

  bool pitchSupported() const { return pitchSupported_; }
  uint64_t framesMixed() const { return framesMixed_.load(); }  // output frames the device took
  int outputRate() const { return rate_; }
  int outputChannels() const { return outChannels_; }
  std::string driver() const;

  struct ChannelState;  // shared with the audio thread

 private:
  MixerAudioBackend() = default;
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    std::string name;
    std::string path;
    double length = 0.0;
    bool loading = false;  // its decode is on the loader thread
  };
  struct Voice {
    int channel = -1;  // none while its clip decodes
    ClipId clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool muted = false, paused = false, loop = false, oneShot = false;
    uint64_t order = 0;
  };
  struct Decoded {  // handed over by the loader thread
    uint32_t clip = 0;
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  VoiceId start(ClipId clip, float volume, bool loop, bool oneShot);
  bool attach(uint32_t voiceId, Voice& v);  // takes a channel and starts the voice there
  void takeDecodes();
  void addLoadedClip(uint32_t id, Mix_Chunk* chunk, const std::string& path);
  int freeChannel();
  void applyVolume(const Voice& v);
  void halt(uint32_t voiceId);
  Voice* find(VoiceId v);
  const Voice* find(VoiceId v) const;
  static void postMix(void* udata, uint8_t* stream, int len);

  std::vector<std::unique_ptr<ChannelState>> channels_;
  std::vector<uint32_t> channelOwner_;
  std::map<uint32_t, Voice> voices_;
  std::map<uint32_t, Clip> clips_;
  uint32_t nextClip_ = 1, nextVoice_ = 1;
  uint64_t order_ = 0;
  float masterVolume_ = 1.f;
  bool masterMuted_ = false, appPaused_ = false;
  bool pitchSupported_ = false;
  bool floatSamples_ = false;
  int rate_ = 0, outChannels_ = 0, frameBytes_ = 4;
  std::atomic<uint64_t> framesMixed_{0};

  std::mutex decodedMutex_;
  std::vector<Decoded> decoded_;  // guarded by decodedMutex_
  std::vector<Decoded> taking_;   // main thread: swapped with decoded_
  std::vector<uint32_t> scratch_;
  // Last: stopped and joined first, while what its jobs touch still exists.
  std::unique_ptr<WorkerThread> loader_;
};

}  // namespace engine::audio
