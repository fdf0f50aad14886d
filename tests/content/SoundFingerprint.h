/*
 * Turns a sound file into figures that can be compared. decode brings the file to mono samples,
 * fingerprint reduces those to a length, a loudness curve and a row of spectrum slices, and
 * compare takes two fingerprints and gives one distance for each. Curve and slices are compared by
 * shape, so the same sound played quieter still counts as alike. fingerprint divides by the sample
 * rate and steps by it, so the rate has to be a real one.
 */
#pragma once
// What a listener tells sounds apart by, measured from the files: length, loudness over time
// and the spread of energy over the frequencies.
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace sound_test {

struct Pcm {
  std::vector<float> samples;  // mono
  int rate = 0;
};

// 16-bit PCM WAV (any channel count, mixed to mono) or Ogg Vorbis.
inline std::optional<Pcm> decode(const std::filesystem::path& file) {
  Pcm out;
  if (file.extension() == ".ogg") {
    int channels = 0, rate = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &data);
    if (frames <= 0 || channels <= 0) return std::nullopt;
    out.rate = rate;
    for (int i = 0; i < frames; ++i) {
      float sum = 0.f;
      for (int c = 0; c < channels; ++c) sum += data[i * channels + c] / 32768.f;
      // The mean of the channels keeps mono within -1..1: samples 16384 and 0 become 0.5 and 0,
      // and give 0.25.
      out.samples.push_back(sum / channels);
    }
    // stb_vorbis allocates the samples with malloc and leaves freeing them to the caller.
    std::free(data);
    return out;
  }
  std::ifstream f(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
  // memcpy reads at any alignment. The bytes are taken in the machine's own order, which matches
  // RIFF on little-endian machines.
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4)) return std::nullopt;
  int channels = 0, bits = 0;
  // Walks the chunks after the 12-byte RIFF header. "fmt " has to come before "data": until it is
  // read, bits is 0 and the data chunk is refused.
  for (size_t pos = 12; pos + 8 <= bytes.size();) {
    const uint32_t size = u32(pos + 4);
    if (!std::memcmp(bytes.data() + pos, "fmt ", 4)) {
      channels = u16(pos + 10);
      out.rate = int(u32(pos + 12));
      bits = u16(pos + 22);
    } else if (!std::memcmp(bytes.data() + pos, "data", 4)) {
      if (bits != 16 || channels < 1) return std::nullopt;
      // A data chunk that claims more bytes than the file holds is read only as far as the file
      // goes.
      const size_t end = std::min<size_t>(bytes.size(), pos + 8 + size);
      // An incomplete last frame is dropped: 10 bytes of stereo give two frames of 4 bytes, and
      // the last 2 are ignored.
      for (size_t at = pos + 8; at + 2 * channels <= end; at += 2 * channels) {
        float sum = 0.f;
        for (int c = 0; c < channels; ++c) sum += int16_t(u16(at + 2 * c)) / 32768.f;
        out.samples.push_back(sum / channels);
      }
      return out;
    }
    // RIFF pads chunks to an even length, so a chunk of size 5 moves the position by 8 + 5 + 1 =
    // 14.
    pos += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// In-place radix-2 transform without scaling. The size must be a power of two; fingerprint passes
// 2048.
inline void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the elements in bit-reversed order, so with n = 8 index 1 (001) trades places with 4
  // (100). The i < j test swaps each pair once; swapping twice would undo it.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const auto w = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wn = 1.0;
      for (size_t k = 0; k < len / 2; ++k, wn *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wn;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

struct Fingerprint {
  static constexpr int kEnvelopePoints = 16;
  static constexpr int kBands = 48;     // log-spaced, 60 Hz .. 8 kHz: about a semitone and a half
  static constexpr double kHop = 0.05;  // seconds between spectrogram slices
  static constexpr double kSpan = 4.0;  // seconds of the spectrogram, from the start
  double seconds = 0.0;
  std::array<double, kEnvelopePoints> envelope{};  // RMS over the length, loudest = 1
  std::vector<std::array<double, kBands>> slices;  // band magnitudes every kHop seconds
};

inline Fingerprint fingerprint(const Pcm& pcm) {
  Fingerprint fp;
  const auto& s = pcm.samples;
  fp.seconds = double(s.size()) / pcm.rate;
  // The tiny floor keeps silence from dividing by zero: its curve simply stays at 0.
  double peak = 1e-12;
  for (int i = 0; i < Fingerprint::kEnvelopePoints; ++i) {
    const size_t a = s.size() * i / Fingerprint::kEnvelopePoints;
    // At least one sample wide, so b - a is never 0 even for clips under 16 samples. With 32
    // samples, point 3 covers samples 6 and 7.
    const size_t b = std::max(a + 1, s.size() * (i + 1) / Fingerprint::kEnvelopePoints);
    double sum = 0.0;
    for (size_t k = a; k < b && k < s.size(); ++k) sum += double(s[k]) * s[k];
    fp.envelope[i] = std::sqrt(sum / double(b - a));
    peak = std::max(peak, fp.envelope[i]);
  }
  for (auto& e : fp.envelope) e /= peak;

  constexpr size_t kWindow = 2048;
  std::vector<std::complex<double>> buf(kWindow);
  // At 44100 Hz the hop is 2205 samples and the limit 176400, so a long sound yields 80 slices.
  const size_t hop = size_t(Fingerprint::kHop * pcm.rate);
  const size_t end = std::min(s.size(), size_t(Fingerprint::kSpan * pcm.rate));
  for (size_t start = 0; start < end; start += hop) {
    for (size_t k = 0; k < kWindow; ++k) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(k) / kWindow);
      // Past the end the window is filled with zeros, so even a very short sound gets a full
      // slice.
      buf[k] = start + k < s.size() ? s[start + k] * hann : 0.0;
    }
    fft(buf);
    std::array<double, Fingerprint::kBands> band{};
    for (size_t k = 1; k < kWindow / 2; ++k) {
      const double hz = double(k) * pcm.rate / kWindow;
      // Position on the log scale, 0 at 60 Hz and 1 at 8 kHz: about 693 Hz gives 0.5 and falls in
      // band 24. The loop starts at bin 1 because bin 0 would take the log of 0.
      const double t = std::log(hz / 60.0) / std::log(8000.0 / 60.0);
      if (t >= 0 && t < 1) band[size_t(t * Fingerprint::kBands)] += std::abs(buf[k]);
    }
    fp.slices.push_back(band);
  }
  return fp;
}

// How far apart two sounds are on each count.
struct Difference {
  double lengthRatio = 1.0;  // longer / shorter
  double envelope = 0.0;     // RMS difference of the loudness curves (0..1)
  double spectrogram = 0.0;  // 1 - cosine similarity of the slices, averaged over the shared span
};

inline double cosineDistance(const std::array<double, Fingerprint::kBands>& a,
                             const std::array<double, Fingerprint::kBands>& b) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (int i = 0; i < Fingerprint::kBands; ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  if (aa < 1e-12 && bb < 1e-12) return 0.0;  // both silent
  // Silence against sound counts as fully different; the division below would have no meaning.
  if (aa < 1e-12 || bb < 1e-12) return 1.0;
  return 1.0 - ab / std::sqrt(aa * bb);
}

inline Difference compare(const Fingerprint& a, const Fingerprint& b) {
  Difference d;
  d.lengthRatio = std::max(a.seconds, b.seconds) / std::max(1e-9, std::min(a.seconds, b.seconds));
  double e = 0.0;
  for (int i = 0; i < Fingerprint::kEnvelopePoints; ++i)
    e += (a.envelope[i] - b.envelope[i]) * (a.envelope[i] - b.envelope[i]);
  d.envelope = std::sqrt(e / Fingerprint::kEnvelopePoints);
  // Only slices both sounds have are compared. A longer tail shows up in the length ratio instead.
  const size_t n = std::min(a.slices.size(), b.slices.size());
  for (size_t i = 0; i < n; ++i) d.spectrogram += cosineDistance(a.slices[i], b.slices[i]);
  // Without the lower bound of 1, two fingerprints without slices would divide by zero.
  d.spectrogram /= double(std::max<size_t>(n, 1));
  return d;
}

}  // namespace sound_test
