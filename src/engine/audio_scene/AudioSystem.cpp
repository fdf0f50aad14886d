#include "engine/audio_scene/AudioSystem.h"

#include <spdlog/spdlog.h>

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
  if (backend_) backend_->stopAll();
}

void AudioSystem::install(Engine& e, std::unique_ptr<audio::AudioBackend> backend) {
  backend_ = std::move(backend);
  clips_.clear();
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

audio::ClipId AudioSystem::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  audio::ClipId id;
  for (auto ext : {".wav", ".ogg"}) {
    const auto path = folder_ / (name + ext);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      id = backend().loadClip(path.string());
      break;
    }
  }
  if (!id.valid()) {
    if (auto* silent = dynamic_cast<audio::SilentAudioBackend*>(&backend());
        silent && folder_.empty())
      id = silent->addClip(name, 1.0);  // tests name clips without files
    else
      spdlog::warn("sound \"{}\" not found in {}", name, folder_.string());
  }
  clips_[name] = id;
  return id;
}

}  // namespace engine
