/*
 * Plays a chest's effects: the sparkle from a distance check repeated in update until it has fired
 * once, the opening ones from OnTreasureBroken.
 */
#include "endgame/TreasureBossVfx.h"

#include <glm/geometric.hpp>

#include "player/Effects.h"
#include "player/PlayerController.h"

void TreasureBossVfx::reflect(engine::FieldIO& io) {
  engine::field(io, "blinkingStarFx", blinkingStarFx);
  engine::field(io, "treasureOpenningFx", treasureOpenningFx);
  engine::field(io, "brightShiningFlyingUp", brightShiningFlyingUp);
}

void TreasureBossVfx::update() {
  if (activatedBlinkingStars) return;
  auto* pc = PlayerController::Instance();
  if (!pc) return;
  // The distance includes height, and exactly 50 units already counts as near.
  if (glm::distance(pc->transform().position(), transform().position()) > kSparkleDistance) return;
  activatedBlinkingStars = true;
  PlayEffect(blinkingStarFx);
}

void TreasureBossVfx::OnTreasureBroken() {
  PlayEffect(treasureOpenningFx);
  startCoroutine(ShineNextFrame());
}

engine::Coroutine TreasureBossVfx::ShineNextFrame() {
  // Waiting here lets the opening flash start a frame before the rising light.
  co_await engine::NextFrame{};
  PlayEffect(brightShiningFlyingUp);
}
