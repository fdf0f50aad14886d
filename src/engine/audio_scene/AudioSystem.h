#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

// A clip of the sounds folder as scene code holds it. It stays good when the back-end is
// replaced (the new one loads the clip again); none when the sound does not exist.
struct SoundClip {
  uint32_t slot = 0;
  bool valid() const { return slot != 0; }
  bool operator==(const SoundClip&) const = default;
};

// The engine's sound output: one back-end (the mixer in the game, the silent one in tests
// and headless runs) and the clips of content/sounds by name.
//
// Asking for a clip by name starts its decode on the back-end's loader thread, so components
// ask when their scene loads (at awake) and play the handle later: nothing is decoded, and no
// name is looked up, when a sound plays.
class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  static AudioSystem& of(Engine& e) { return e.service<AudioSystem>(); }
  // Installs the back-end and steps it once a frame on real time. Clips already handed out are
  // loaded again from the new back-end; voices of the old one are gone.
  void install(Engine& e, std::unique_ptr<audio::AudioBackend> backend);
  audio::AudioBackend& backend();
  void setClipFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  // A clip by name ("collect_coin"): content/sounds/<name>.wav or .ogg; none when missing
  // (logged once). The first ask starts the decode; later asks return the same handle.
  SoundClip clip(const std::string& name);
  // The back-end's id of a handle (none for none): an index, no look-up.
  audio::ClipId backendClip(SoundClip c) const {
    return c.slot > 0 && c.slot <= slots_.size() ? slots_[c.slot - 1].id : audio::ClipId{};
  }
  std::string_view clipName(SoundClip c) const;
  // Asked for already (its decode started then).
  bool hasClip(std::string_view name) const { return byName_.find(name) != byName_.end(); }
  // Blocks until every decode asked for has ended (tests, tools, benchmarks).
  void finishLoads() { backend().finishLoads(); }

 private:
  struct Slot {
    std::string name;
    std::filesystem::path path;  // empty: a test clip of the silent back-end
    audio::ClipId id;
  };
  audio::ClipId load(const Slot& s);

  std::unique_ptr<audio::AudioBackend> backend_;
  std::filesystem::path folder_;
  std::map<std::string, SoundClip, std::less<>> byName_;
  std::vector<Slot> slots_;
  int hook_ = 0;
  Engine* engine_ = nullptr;
};

}  // namespace engine
