/*
 * Finds the length, rate and channel count of a sound file without decoding its samples to output.
 * probeAudioFile() picks the parser by the first four bytes, not by the extension. The WAV path
 * walks the chunks on the stream already open, while the Ogg path lets stb_vorbis open the file
 * again by name. Failures go through fail(), so `error` is written only when nothing is returned.
 */
#include "engine/audio/AudioFileInfo.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine::audio {

namespace {

uint32_t le32(const uint8_t* p) {
  // The top byte is widened to unsigned before the shift, as it would otherwise reach the sign bit
  // of an int. Bytes 44 AC 00 00 in hex give 44100.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::optional<AudioFileInfo> fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

std::optional<AudioFileInfo> probeWav(std::ifstream& f, uint64_t fileSize, std::string* error) {
  uint8_t riff[12];
  if (!f.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) ||
      std::memcmp(riff + 8, "WAVE", 4))
    return fail(error, "not a RIFF/WAVE file");
  uint32_t byteRate = 0, rate = 0, channels = 0;
  bool haveFmt = false;
  uint64_t pos = 12;
  // Chunks may come in varying order with unknown ones between, so each is found by its header;
  // the loop ends when no full 8-byte header fits.
  while (pos + 8 <= fileSize) {
    uint8_t hdr[8];
    f.seekg(static_cast<std::streamoff>(pos));
    if (!f.read(reinterpret_cast<char*>(hdr), 8)) break;
    const uint32_t size = le32(hdr + 4);
    if (!std::memcmp(hdr, "fmt ", 4)) {
      uint8_t fmt[16];
      if (size < 16 || !f.read(reinterpret_cast<char*>(fmt), 16))
        return fail(error, "broken fmt chunk");
      channels = le16(fmt + 2);
      rate = le32(fmt + 4);
      byteRate = le32(fmt + 8);
      haveFmt = true;
    } else if (!std::memcmp(hdr, "data", 4)) {
      // The length needs the byte rate, which only the fmt chunk gives.
      if (!haveFmt) return fail(error, "data chunk before the fmt chunk");
      // Also keeps a zero byte rate out of the division below.
      if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000 || byteRate == 0)
        return fail(error, "unsupported format (channels " + std::to_string(channels) + ", rate " +
                               std::to_string(rate) + ")");
      // Writers that stream leave a placeholder size; the file's end is the truth.
      const uint64_t available = fileSize - (pos + 8);
      const uint64_t bytes = std::min<uint64_t>(size, available);
      // For example, 176400 data bytes at 88200 bytes per second make 2 seconds.
      return AudioFileInfo{static_cast<double>(bytes) / byteRate, static_cast<int>(rate),
                           static_cast<int>(channels)};
    }
    pos += 8 + size + (size & 1);
  }
  return fail(error, "no data chunk");
}

std::optional<AudioFileInfo> probeOgg(const std::string& path, std::string* error) {
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &err, nullptr);
  if (!v) return fail(error, "not a readable Ogg Vorbis file (error " + std::to_string(err) + ")");
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  const float seconds = stb_vorbis_stream_length_in_seconds(v);
  // Closed before the checks so that both ways out release the decoder; info is a copy and stays
  // usable.
  stb_vorbis_close(v);
  if (info.sample_rate == 0 || info.channels <= 0)
    return fail(error, "Ogg Vorbis file without audio");
  return AudioFileInfo{seconds, static_cast<int>(info.sample_rate), info.channels};
}

}  // namespace

std::optional<AudioFileInfo> probeAudioFile(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail(error, "file not found");
  const uint64_t size = std::filesystem::file_size(path, ec);
  std::ifstream f(path, std::ios::binary);
  if (!f || ec) return fail(error, "cannot open the file");
  // Zeroed so that a file shorter than four bytes matches neither signature.
  char magic[4] = {};
  f.read(magic, 4);
  // probeWav() reads the RIFF header again from the start.
  f.seekg(0);
  if (!std::memcmp(magic, "RIFF", 4)) return probeWav(f, size, error);
  if (!std::memcmp(magic, "OggS", 4)) return probeOgg(path, error);
  return fail(error, "neither WAV nor Ogg Vorbis");
}

std::string clipNameFromPath(const std::string& path) {
  // Only the last extension goes: "a/hit.loud.ogg" gives "hit.loud".
  return std::filesystem::path(path).stem().string();
}

}  // namespace engine::audio
