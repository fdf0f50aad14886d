/*
 * Chooses the sound back-end and returns one in either case; with options.silent set the mixer is
 * not even tried, so no warning appears.
 */
#include "engine/audio/AudioFactory.h"

#include <spdlog/spdlog.h>

#include "engine/audio/SilentAudioBackend.h"

namespace engine::audio {

std::unique_ptr<AudioBackend> createAudioBackend(const AudioOptions& options) {
  if (!options.silent) {
    std::string why;
    if (auto mixer = MixerAudioBackend::create(options.mixer, &why)) return mixer;
    spdlog::warn("audio: playing silently ({})", why);
  }
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine::audio
