#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

// The engine's sound output: one back-end (the mixer in the game, the silent one in tests
// and headless runs) and the clips of content/sounds by name.
class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  static AudioSystem& of(Engine& e) { return e.service<AudioSystem>(); }
  // Installs the back-end and steps it once a frame on real time.
  void install(Engine& e, std::unique_ptr<audio::AudioBackend> backend);
  audio::AudioBackend& backend();
  void setClipFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  // A clip by name ("collect_coin"): content/sounds/<name>.wav or .ogg; invalid when missing.
  audio::ClipId clip(const std::string& name);

 private:
  std::unique_ptr<audio::AudioBackend> backend_;
  std::filesystem::path folder_;
  std::map<std::string, audio::ClipId> clips_;
  int hook_ = 0;
  Engine* engine_ = nullptr;
};

}  // namespace engine
