#pragma once

namespace engine {

// An audio source whose playback pitch slow motion bends; every one in the loaded scenes is
// found through this interface.
class IPitchedAudioSource {
 public:
  virtual ~IPitchedAudioSource() = default;
  virtual float pitch() const = 0;
  virtual void setPitch(float pitch) = 0;
};

}  // namespace engine
