/*
 * Maps sound names to slot numbers that outlive the back-end behind them. clip searches the folder
 * on the first ask, starts the load and caches the handle by name; install replaces the back-end
 * and loads each slot again, so the handles stay the same while the back-end's ids change.
 */
#include "engine/audio_scene/AudioSystem.h"

#include <spdlog/spdlog.h>

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
  if (backend_) backend_->stopAll();
}

void AudioSystem::install(Engine& e, std::unique_ptr<audio::AudioBackend> backend) {
  if (backend_) backend_->stopAll();
  backend_ = std::move(backend);
  for (auto& s : slots_) s.id = load(s);
  // The hook reads backend_ anew each frame, so one registration also serves back-ends installed
  // later; a second one would step them twice a frame.
  if (engine_ == &e) return;
  engine_ = &e;
  hook_ = e.addHook(FramePhase::EndOfFrame, [this, &e] {
    if (backend_) backend_->update(e.time().unscaledDeltaTime());
  });
}

audio::AudioBackend& AudioSystem::backend() {
  if (!backend_)
    backend_ = std::make_unique<audio::SilentAudioBackend>();  // until one is installed
  return *backend_;
}

audio::ClipId AudioSystem::load(const Slot& s) {
  if (!s.path.empty()) return backend().loadClipAsync(s.path.string());
  if (auto* silent = dynamic_cast<audio::SilentAudioBackend*>(&backend()))
    return silent->addClip(s.name, 1.0);  // tests name clips without files
  return {};
}

SoundClip AudioSystem::clip(const std::string& name) {
  if (name.empty()) return {};
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  Slot slot{name, {}, {}};
  for (auto ext : {".wav", ".ogg"}) {
    auto path = folder_ / (name + ext);
    std::error_code ec;
    if (!folder_.empty() && std::filesystem::exists(path, ec)) {
      slot.path = std::move(path);
      break;
    }
  }
  SoundClip handle;
  if (!slot.path.empty() ||
      (folder_.empty() && dynamic_cast<audio::SilentAudioBackend*>(&backend()))) {
    slot.id = load(slot);
    if (slot.id.valid()) {
      slots_.push_back(std::move(slot));
      // Taken after the push, so numbers start at 1 and 0 is left to mean no clip: the first sound
      // gets slot 1 and sits at slots_[0].
      handle.slot = uint32_t(slots_.size());
    }
  } else {
    spdlog::warn("sound \"{}\" not found in {}", name, folder_.string());
  }
  // A miss is cached too, which is why the warning is not repeated.
  byName_.emplace(name, handle);
  return handle;
}

std::string_view AudioSystem::clipName(SoundClip c) const {
  if (c.slot == 0 || c.slot > slots_.size()) return {};
  return slots_[c.slot - 1].name;
}

}  // namespace engine
