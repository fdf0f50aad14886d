#include "engine/ui/UiContext.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"

namespace engine::ui {

UiContext& UiContext::of(Engine& engine) {
  auto& assets = engine.assets();
  if (auto ctx = assets.get<UiContext>(kAssetName)) return *ctx;
  return *assets.make<UiContext>(kAssetName);
}

UiContext& UiContext::current() { return of(Engine::get()); }

UiContext* UiContext::find() {
  auto* e = Engine::current();
  if (!e || !e->assets().has(kAssetName)) return nullptr;
  return e->assets().get<UiContext>(kAssetName).get();
}

std::optional<glm::vec2> UiContext::spriteSize(const std::string& sprite) const {
  if (!spriteSizes_ || sprite.empty()) return std::nullopt;
  return spriteSizes_(sprite);
}

}  // namespace engine::ui
