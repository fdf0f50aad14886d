#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

// A run as a file: its seed and scene, every frame's time step and every input event, so a
// replay reproduces the run exactly. One JSON object per line.
struct RecordedFrame {
  float dt = 0.f;
  std::vector<engine::input::InputEvent> events;
};

struct RunRecording {
  // The recording format. Format 2: scenes loaded in the background take their set frames
  // (read, staged, prepared), so a run through a loading cover only replays on a build of the
  // same format; files of format 1 (no "version" field) are refused with a clear message.
  static constexpr int kVersion = 2;

  uint64_t seed = 0;
  std::string scene;
  bool mouseAsTouch = true;
  std::vector<RecordedFrame> frames;

  bool save(const std::string& path, std::string* error = nullptr) const;
  // Reads a recording; a malformed file gives an error naming the line and the field.
  static bool load(const std::string& path, RunRecording& out, std::string* error);
};
