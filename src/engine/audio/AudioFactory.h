#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"

namespace engine::audio {

struct AudioOptions {
  bool silent = false;  // headless runs and tests
  MixerOptions mixer;
};

// The mixer when a device opens, else (with a warning) the silent back-end,
// so the game runs on machines without sound.
std::unique_ptr<AudioBackend> createAudioBackend(const AudioOptions& options = {});

}  // namespace engine::audio
