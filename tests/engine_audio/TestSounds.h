/*
 * Makes sound files for the audio tests: scratchPath creates the output folder and returns a path
 * in it, and writeToneWav fills that path with a header followed by interleaved samples. Take the
 * path from scratchPath first, because the writer does not create folders.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

// Writes a 16-bit PCM sine tone as a WAV file.
inline void writeToneWav(const std::string& path, double seconds, double hz, int rate = 44100,
                         int channels = 1, double amplitude = 0.5) {
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataBytes = frames * channels * 2;
  std::ofstream f(path, std::ios::binary);
  // Both helpers write in the machine's byte order, which matches WAV's on little-endian machines.
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data header make 36.
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    // An amplitude of at most 1 keeps the sample within the int16_t range.
    const auto s = static_cast<int16_t>(amplitude * 32767.0 *
                                        std::sin(2.0 * std::numbers::pi * hz * i / rate));
    for (int c = 0; c < channels; ++c) u16(static_cast<uint16_t>(s));
  }
}

inline std::string scratchPath(const std::string& name) {
  const std::string dir = std::string(GAME_BINARY_DIR) + "/test-output";
  std::system(("mkdir -p '" + dir + "'").c_str());
  return dir + "/" + name;
}
