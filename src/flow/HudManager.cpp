#include "flow/HudManager.h"

namespace Runner::Core::UI {

void HudManager::reflect(engine::FieldIO& io) {
  engine::field(io, "goldUI", goldUI);
  engine::field(io, "endgameFightingCanvas", endgameFightingCanvas);
  engine::field(io, "UIBossHighStriker", uiBossHighStriker);
}

void HudManager::DisplayGoldIngame(bool isDisplay) {
  if (auto* g = goldUI.get()) g->setActive(isDisplay);
}

}  // namespace Runner::Core::UI
