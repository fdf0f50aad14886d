#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::audio {

// Reads interleaved 16-bit frames from `src` starting at `position` (in
// frames, fractional), stepping `step` frames per output frame with linear
// interpolation, and writes `outFrames` frames to `out`. Looping wraps
// around; otherwise, past the end the output is silence. Returns the number
// of frames that carried sound; `position` moves on.
size_t resampleS16(const int16_t* src, size_t srcFrames, int channels, double& position,
                   double step, bool loop, int16_t* out, size_t outFrames);

// The same for 32-bit float samples.
size_t resampleF32(const float* src, size_t srcFrames, int channels, double& position, double step,
                   bool loop, float* out, size_t outFrames);

}  // namespace engine::audio
