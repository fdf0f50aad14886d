#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

// A run as a file: its seed and scene, the content it was made with, its frame count, every
// frame's time step and every input event, so a replay reproduces the run exactly or says
// why it cannot. One JSON object per line.
struct RecordedFrame {
  float dt = 0.f;
  std::vector<engine::input::InputEvent> events;
};

struct RunRecording {
  // The recording format. Format 2: scenes loaded in the background take their set frames
  // (read, staged, prepared), so a run through a loading cover only replays on a build of the
  // same format; files of format 1 (no "version" field) are refused with a clear message.
  static constexpr int kVersion = 2;
  // A recording is read whole; a real one holds about 60 short lines a second.
  static constexpr std::size_t kMaxFileBytes = 256u * 1024 * 1024;

  uint64_t seed = 0;
  std::string scene;
  bool mouseAsTouch = true;
  std::string content;  // fingerprint of the content the run was made with
  std::vector<RecordedFrame> frames;

  bool save(const std::string& path, std::string* error = nullptr) const;
  // Reads a recording; a malformed file gives an error naming the line and the field, and a
  // file with fewer or more frames than its header says is refused.
  static bool load(const std::string& path, RunRecording& out, std::string* error);
  // The same for a recording's text; `source` names it in errors.
  static bool parse(const std::string& text, const std::string& source, RunRecording& out,
                    std::string* error);
};
