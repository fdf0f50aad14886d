#pragma once
#include "core/Singletons.h"
#include "engine/core/Ref.h"
#include "flow/IEndgameFightingCanvas.h"
#include "flow/IUIBossHighStriker.h"

namespace Runner::Core::UI {

// The persistent in-run HUD.
//
// This holds what the level's state machine and the endgame call today: the in-run gold display
// toggle, the endgame fighting canvas the state machine opens and closes, and the high striker's
// power meter. The home/in-run gold containers, the count-down label and the channel handlers
// come with the HUD work itself.
class HudManager : public OrbitEngine::Core::PersistentSingleton<HudManager> {
 public:
  engine::Ref<engine::GameObject> goldUI;
  // A component implementing IEndgameFightingCanvas.
  engine::Ref<engine::Component> endgameFightingCanvas;
  // A component implementing IUIBossHighStriker.
  engine::Ref<engine::Component> uiBossHighStriker;

  void reflect(engine::FieldIO& io) override;

  void DisplayGoldIngame(bool isDisplay);
  IEndgameFightingCanvas* EndgameFightingCanvas() const {
    return dynamic_cast<IEndgameFightingCanvas*>(endgameFightingCanvas.get());
  }
  IUIBossHighStriker* UIBossHighStriker() const {
    return dynamic_cast<IUIBossHighStriker*>(uiBossHighStriker.get());
  }
};

}  // namespace Runner::Core::UI
