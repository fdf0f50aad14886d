#include "game/RunRecording.h"

#include <fstream>
#include <nlohmann/json.hpp>

using engine::input::InputEvent;
using engine::input::InputEventKind;
using nlohmann::json;

namespace {
json toJson(const InputEvent& e) {
  return {{"k", int(e.kind)}, {"f", e.finger},     {"b", int(e.button)}, {"key", int(e.key)},
          {"n", e.nativeKey}, {"x", e.position.x}, {"y", e.position.y},  {"t", e.time}};
}

bool fromJson(const json& j, InputEvent& e) {
  for (auto k : {"k", "f", "b", "key", "n"})
    if (!j.contains(k) || !j[k].is_number_integer()) return false;
  for (auto k : {"x", "y", "t"})
    if (!j.contains(k) || !j[k].is_number()) return false;
  const int kind = j["k"].get<int>();
  if (kind < 0 || kind > int(InputEventKind::KeyUp)) return false;
  e.kind = InputEventKind(kind);
  e.finger = j["f"].get<int>();
  e.button = engine::input::MouseButton(std::clamp(j["b"].get<int>(), 0, 2));
  e.key = engine::input::Key(std::clamp(j["key"].get<int>(), 0, 255));
  e.nativeKey = j["n"].get<int>();
  e.position = {j["x"].get<float>(), j["y"].get<float>()};
  e.time = j["t"].get<double>();
  return true;
}
}  // namespace

bool RunRecording::save(const std::string& path, std::string* error) const {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  out << json{{"version", kVersion},
              {"seed", seed},
              {"scene", scene},
              {"mouseAsTouch", mouseAsTouch},
              {"frames", frames.size()}}
             .dump()
      << "\n";
  for (auto& f : frames) {
    json events = json::array();
    for (auto& e : f.events) events.push_back(toJson(e));
    out << json{{"dt", f.dt}, {"events", events}}.dump() << "\n";
  }
  return bool(out);
}

bool RunRecording::load(const std::string& path, RunRecording& out, std::string* error) {
  auto fail = [&](size_t line, const std::string& what) {
    if (error) *error = path + ":" + std::to_string(line) + ": " + what;
    return false;
  };
  std::ifstream in(path);
  if (!in) return fail(0, "cannot open the file");
  std::string text;
  size_t line = 0;
  out = {};
  while (std::getline(in, text)) {
    ++line;
    json j;
    try {
      j = json::parse(text);
    } catch (const json::parse_error& e) {
      return fail(line, std::string("bad JSON: ") + e.what());
    }
    if (line == 1) {
      if (!j.is_object() || !j.contains("seed") || !j["seed"].is_number_unsigned())
        return fail(line, "field \"seed\": expected a whole number");
      if (!j.contains("scene") || !j["scene"].is_string())
        return fail(line, "field \"scene\": expected text");
      const json* version = j.contains("version") ? &j["version"] : nullptr;
      if (version && !version->is_number_integer())
        return fail(line, "field \"version\": expected a whole number");
      const long long v = version ? version->get<long long>() : 1;
      if (v != kVersion)
        return fail(line, "field \"version\": the recording is of format " + std::to_string(v) +
                              ", this build replays format " + std::to_string(kVersion) +
                              " only (record the run again)");
      out.seed = j["seed"].get<uint64_t>();
      out.scene = j["scene"].get<std::string>();
      out.mouseAsTouch = j.value("mouseAsTouch", true);
      continue;
    }
    if (!j.is_object() || !j.contains("dt") || !j["dt"].is_number())
      return fail(line, "field \"dt\": expected a number");
    RecordedFrame f;
    f.dt = j["dt"].get<float>();
    if (!(f.dt >= 0.f && f.dt < 10.f)) return fail(line, "field \"dt\": out of range");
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
  return true;
}
