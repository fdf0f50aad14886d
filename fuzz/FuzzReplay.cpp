// A recording file as --replay reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/RunRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RunRecording recording;
  std::string error;
  RunRecording::parse(text, "fuzz.jsonl", recording, &error);
  return 0;
}
