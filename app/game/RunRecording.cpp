/*
 * Writes a run as lines of JSON and reads it back under strict checks. The first line is a header
 * with the seed, scene, content fingerprint and frame count; each later line is one frame with its
 * time step and events. load turns a file into text within a size limit and hands it to parse,
 * which does the checking. The frame count ties the two ends together: save announces it, and
 * parse compares it with the frames it found.
 */
#include "game/RunRecording.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/json/JsonReader.h"

using engine::input::InputEvent;
using engine::input::InputEventKind;
using nlohmann::json;

namespace {
// Enums are stored as their integer values, so renumbering them changes what existing recordings
// mean. The short keys must match those fromJson looks for.
json toJson(const InputEvent& e) {
  return {{"k", int(e.kind)}, {"f", e.finger},     {"b", int(e.button)}, {"key", int(e.key)},
          {"n", e.nativeKey}, {"x", e.position.x}, {"y", e.position.y},  {"t", e.time}};
}

bool wholeInRange(const json& j, int64_t lo, int64_t hi, int& out) {
  if (!j.is_number_integer()) return false;
  // Checked while still unsigned: 18446744073709551615 would turn into -1 as an int64_t and slip
  // through the range test below.
  if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(hi)) return false;
  const auto v = j.get<int64_t>();
  if (v < lo || v > hi) return false;
  out = int(v);
  return true;
}

// The limit lets callers cast to float without overflow; NaN and infinity are refused by isfinite.
// For a number, `out` is written even when the answer is false.
bool finite(const json& j, double limit, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return std::isfinite(out) && std::fabs(out) <= limit;
}

// Every field is required and checked before `e` is touched, so a refused event leaves it as it
// was.
bool fromJson(const json& j, InputEvent& e) {
  if (!j.is_object()) return false;
  int kind = 0, finger = 0, button = 0, key = 0, native = 0;
  double x = 0, y = 0, t = 0;
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  if (!j.contains("k") || !wholeInRange(j["k"], 0, int(InputEventKind::KeyUp), kind) ||
      !j.contains("f") || !wholeInRange(j["f"], INT32_MIN, INT32_MAX, finger) || !j.contains("b") ||
      !wholeInRange(j["b"], INT32_MIN, INT32_MAX, button) || !j.contains("key") ||
      !wholeInRange(j["key"], INT32_MIN, INT32_MAX, key) || !j.contains("n") ||
      !wholeInRange(j["n"], INT32_MIN, INT32_MAX, native) || !j.contains("x") ||
      !finite(j["x"], kFloatMax, x) || !j.contains("y") || !finite(j["y"], kFloatMax, y) ||
      !j.contains("t") || !finite(j["t"], std::numeric_limits<double>::max(), t))
    return false;
  e.kind = InputEventKind(kind);
  e.finger = finger;
  // Button and key numbers outside their range are pulled to its nearest end, not refused: button
  // 7 becomes 2 and key -1 becomes 0. An unknown kind, by contrast, has already failed above.
  e.button = engine::input::MouseButton(std::clamp(button, 0, 2));
  e.key = engine::input::Key(std::clamp(key, 0, 255));
  e.nativeKey = native;
  e.position = {float(x), float(y)};
  e.time = t;
  return true;
}
}  // namespace

bool RunRecording::save(const std::string& path, std::string* error) const {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  out << json{{"version", kVersion},          {"seed", seed},       {"scene", scene},
              {"mouseAsTouch", mouseAsTouch}, {"content", content}, {"frames", frames.size()}}
             .dump()
      << "\n";
  for (auto& f : frames) {
    json events = json::array();
    for (auto& e : f.events) events.push_back(toJson(e));
    // The float time step widens to a JSON double without loss and is dumped with enough digits to
    // read back the same, so a replay steps by the same amounts.
    out << json{{"dt", f.dt}, {"events", events}}.dump() << "\n";
  }
  // Buffered text may fail to reach the file only at this point, so the flush has to come before
  // the stream's state decides the result.
  out.flush();
  if (!out && error) *error = "cannot write " + path;
  return bool(out);
}

bool RunRecording::load(const std::string& path, RunRecording& out, std::string* error) {
  auto fail = [&](size_t line, const std::string& what) {
    if (error) *error = path + (line ? ":" + std::to_string(line) : std::string()) + ": " + what;
    return false;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return fail(0, "is a folder, not a recording");
  // The size is tested before the buffer is allocated, so an oversized file is refused without
  // reading it.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return fail(0, "cannot open the file");
  if (size > kMaxFileBytes)
    return fail(0, "too large for a recording (" + std::to_string(size) + " bytes)");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(0, "cannot open the file");
  std::string whole(static_cast<std::size_t>(size), '\0');
  in.read(whole.data(), static_cast<std::streamsize>(whole.size()));
  // Keeps only the bytes that were read, in case the file shrank after its size was taken.
  whole.resize(static_cast<std::size_t>(in.gcount()));
  return parse(whole, path, out, error);
}

bool RunRecording::parse(const std::string& whole, const std::string& path, RunRecording& out,
                         std::string* error) {
  auto fail = [&](size_t line, const std::string& what) {
    if (error) *error = path + (line ? ":" + std::to_string(line) : std::string()) + ": " + what;
    return false;
  };
  std::istringstream in(whole);
  std::string text;
  size_t line = 0;
  uint64_t announced = 0;
  // Cleared first and then filled line by line, so after a false result it can hold the part read
  // so far.
  out = {};
  while (std::getline(in, text)) {
    ++line;
    json j;
    try {
      j = engine::readJson(text, path + ":" + std::to_string(line));
    } catch (const engine::InputError& e) {
      // The reader was given the path and line as its source name, so its message is passed on as
      // it is and not through fail.
      if (error) *error = e.what();
      return false;
    }
    if (line == 1) {
      if (!j.is_object() || !j.contains("seed") || !j["seed"].is_number_unsigned())
        return fail(line, "field \"seed\": expected a whole number");
      if (!j.contains("scene") || !j["scene"].is_string())
        return fail(line, "field \"scene\": expected text");
      const json* version = j.contains("version") ? &j["version"] : nullptr;
      if (version && !version->is_number_integer())
        return fail(line, "field \"version\": expected a whole number");
      // A header without a version counts as format 1 and is refused just below. This comes ahead
      // of the "frames" and "content" checks, so such a file is told about its format and not
      // about a missing field.
      const long long v = version ? version->get<long long>() : 1;
      if (v != kVersion)
        return fail(line, "field \"version\": the recording is of format " + std::to_string(v) +
                              ", this build replays format " + std::to_string(kVersion) +
                              " only (record the run again)");
      if (!engine::isSceneName(j["scene"].get<std::string>()))
        return fail(
            line, "field \"scene\": \"" + j["scene"].get<std::string>() + "\" is not a scene name");
      if (!j.contains("frames") || !j["frames"].is_number_unsigned())
        return fail(line, "field \"frames\": expected a whole number");
      if (!j.contains("content") || !j["content"].is_string())
        return fail(line, "field \"content\": expected the content's fingerprint");
      if (j.contains("mouseAsTouch") && !j["mouseAsTouch"].is_boolean())
        return fail(line, "field \"mouseAsTouch\": expected true/false");
      out.seed = j["seed"].get<uint64_t>();
      out.scene = j["scene"].get<std::string>();
      out.mouseAsTouch = j.value("mouseAsTouch", true);
      out.content = j["content"].get<std::string>();
      announced = j["frames"].get<uint64_t>();
      continue;
    }
    double dt = 0;
    if (!j.is_object() || !j.contains("dt") || !j["dt"].is_number())
      return fail(line, "field \"dt\": expected a number");
    // Both ends are allowed: 0 and 10 seconds pass, while -0.1 and 10.5 are refused.
    if (!finite(j["dt"], 10.0, dt) || dt < 0) return fail(line, "field \"dt\": out of range");
    RecordedFrame f;
    f.dt = float(dt);
    if (!j.contains("events") || !j["events"].is_array())
      return fail(line, "field \"events\": expected a list");
    for (size_t i = 0; i < j["events"].size(); ++i) {
      InputEvent e;
      if (!fromJson(j["events"][i], e))
        return fail(line, "field \"events[" + std::to_string(i) + "]\": malformed event");
      f.events.push_back(e);
    }
    out.frames.push_back(std::move(f));
  }
  if (line == 0) return fail(0, "the file is empty");
  // A file cut exactly at a line end still parses, and only this count shows the loss. With 600
  // frames announced and 598 read, the message adds the hint about a short file; with 601 it does
  // not.
  if (out.frames.size() != announced)
    return fail(0, "the header says " + std::to_string(announced) + " frames but the file has " +
                       std::to_string(out.frames.size()) +
                       (out.frames.size() < announced ? " (was it cut short?)" : ""));
  return true;
}
