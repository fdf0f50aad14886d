// One content file through the one reader and the loader, the way the game meets it: a
// scene, a template or an asset file, built off-screen against the shipped content.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/json/JsonReader.h"
#include "game_types/GameTypes.h"

namespace {
engine::Engine& fuzzEngine() {
  static engine::Engine* engine = [] {
    spdlog::set_level(spdlog::level::off);
    auto* e = new engine::Engine();  // lives as long as the fuzzer
    registerGameTypes(e->types());
    e->assets().mount(GAME_CONTENT_DIR, e->types());
    return e;
  }();
  return *engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& engine = fuzzEngine();
  engine::Engine::Scope scope(engine);  // as in the game: content is built on its engine
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json doc;
  try {
    doc = engine::readJson(text, "fuzz.json");
  } catch (const engine::InputError&) {
    return 0;
  }
  try {
    if (doc.is_object() && doc.contains("objects")) {
      // A scene: every object built off-scene and wired, then dropped.
      auto prepared = engine::JsonSceneSource::prepareText("fuzz.json", text);
      prepared->stage();
    } else if (doc.is_object() && doc.contains("assets") && doc["assets"].is_array()) {
      for (const auto& entry : doc["assets"]) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) continue;
        auto asset = engine.types().createAsset(entry["type"].get<std::string>());
        if (!asset) continue;
        asset->setName("fuzz");
        engine::readAssetFields(*asset, "fuzz.json", entry.dump());
      }
    } else {
      // A template: its object as a scene of one.
      auto tpl = engine::parseTemplate("Fuzz", "fuzz.json", text);
      nlohmann::json scene = {{"objects", nlohmann::json::array({tpl->name()})}};
      scene["objects"][0] = doc.contains("object") ? doc["object"] : doc;
      engine::JsonSceneSource::prepareText("fuzz.json", scene.dump())->stage();
    }
  } catch (const engine::InputError&) {
  }
  return 0;
}
