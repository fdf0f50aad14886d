/*
 * Finds the UI service of an engine; find suits callers that must cope without one.
 */
#include "engine/ui/UiContext.h"

#include "engine/core/Engine.h"

namespace engine::ui {

UiContext& UiContext::of(Engine& engine) { return engine.service<UiContext>(); }

UiContext& UiContext::current() { return of(Engine::get()); }

UiContext* UiContext::find() {
  auto* e = Engine::current();
  return e ? e->findService<UiContext>() : nullptr;
}

std::optional<glm::vec2> UiContext::spriteSize(const std::string& sprite) const {
  // Calling an empty std::function throws, so an unset lookup answers with no size.
  if (!spriteSizes_ || sprite.empty()) return std::nullopt;
  return spriteSizes_(sprite);
}

}  // namespace engine::ui
