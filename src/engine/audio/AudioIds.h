#pragma once
#include <cstdint>

namespace engine::audio {

// Handles; 0 means none. Voice ids are never reused, so an id kept after its
// voice ended simply refers to nothing.
struct ClipId {
  uint32_t value = 0;
  bool valid() const { return value != 0; }
  bool operator==(const ClipId&) const = default;
};

struct VoiceId {
  uint32_t value = 0;
  bool valid() const { return value != 0; }
  bool operator==(const VoiceId&) const = default;
};

}  // namespace engine::audio
