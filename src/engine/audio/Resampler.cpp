/*
 * Reads interleaved audio at a variable speed, mixing neighbouring frames linearly. One template
 * does the work for both sample types, and the caller keeps position between calls, so consecutive
 * buffers join without a jump.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine::audio {

namespace {

template <class T>
size_t resample(const T* src, size_t srcFrames, int channels, double& position, double step,
                bool loop, T* out, size_t outFrames) {
  size_t audible = 0;
  // An empty clip has no frame to read, and wrapping by a length of 0 would give NaN.
  if (srcFrames == 0) {
    std::fill(out, out + outFrames * channels, T{});
    return 0;
  }
  const double length = static_cast<double>(srcFrames);
  for (size_t i = 0; i < outFrames; ++i) {
    // fmod copes with steps longer than the clip: at length 100, position 250.5 becomes 50.5.
    if (loop && position >= length) position = std::fmod(position, length);
    if (position >= length) {
      std::fill(out + i * channels, out + outFrames * channels, T{});
      break;
    }
    const size_t i0 = static_cast<size_t>(position);
    size_t i1 = i0 + 1;
    // The last frame blends into the first when looping, otherwise into itself.
    if (i1 >= srcFrames) i1 = loop ? 0 : i0;
    const double frac = position - static_cast<double>(i0);
    for (int c = 0; c < channels; ++c) {
      const double a = src[i0 * channels + c], b = src[i1 * channels + c];
      // Between samples 100 and 200, a fraction of 0.25 gives 125.
      const double v = a + (b - a) * frac;
      if constexpr (std::is_integral_v<T>)
        out[i * channels + c] = static_cast<T>(std::clamp(std::lround(v), -32768L, 32767L));
      else
        out[i * channels + c] = static_cast<T>(v);
    }
    ++audible;
    position += step;
  }
  return audible;
}

}  // namespace

size_t resampleS16(const int16_t* src, size_t srcFrames, int channels, double& position,
                   double step, bool loop, int16_t* out, size_t outFrames) {
  return resample(src, srcFrames, channels, position, step, loop, out, outFrames);
}

size_t resampleF32(const float* src, size_t srcFrames, int channels, double& position, double step,
                   bool loop, float* out, size_t outFrames) {
  return resample(src, srcFrames, channels, position, step, loop, out, outFrames);
}

}  // namespace engine::audio
