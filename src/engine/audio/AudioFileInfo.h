#pragma once
#include <optional>
#include <string>

namespace engine::audio {

struct AudioFileInfo {
  double lengthSeconds = 0.0;
  int sampleRate = 0;
  int channels = 0;
};

// Reads the header of a WAV or OGG Vorbis file without an audio device.
// Nothing (and the reason in `error`) when it is missing or not a readable
// sound file.
std::optional<AudioFileInfo> probeAudioFile(const std::string& path, std::string* error = nullptr);

// "content/sounds/collect_coin.wav" -> "collect_coin"
std::string clipNameFromPath(const std::string& path);

}  // namespace engine::audio
