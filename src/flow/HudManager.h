#pragma once
#include "core/Singletons.h"
#include "engine/core/Ref.h"
#include "flow/IEndgameFightingCanvas.h"

namespace Runner::Core::UI {

// The persistent in-run HUD.
//
// This holds what the level's state machine calls today: the in-run gold display toggle and
// the endgame fighting canvas it opens and closes. The home/in-run gold containers, the
// count-down label and the channel handlers come with the HUD work itself.
class HudManager : public OrbitEngine::Core::PersistentSingleton<HudManager> {
 public:
  engine::Ref<engine::GameObject> goldUI;
  // A component implementing IEndgameFightingCanvas.
  engine::Ref<engine::Component> endgameFightingCanvas;

  void reflect(engine::FieldIO& io) override;

  void DisplayGoldIngame(bool isDisplay);
  IEndgameFightingCanvas* EndgameFightingCanvas() const {
    return dynamic_cast<IEndgameFightingCanvas*>(endgameFightingCanvas.get());
  }
};

}  // namespace Runner::Core::UI
