#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The level's in-run HUD controller (scene-local, the most recently created one wins).
//
// This holds only the gold pulse entry point the hero's striker calls; the gold label, the run
// progress bar, the channels and the tween players come with the HUD work itself.
class UIControllerIngame : public engine::Component {
 public:
  static UIControllerIngame* Instance();

  void awake() override;
  // Pulses the in-run gold display (the pulse tween comes with the HUD work).
  void OnCollectedGoldInstantly() {}
  // Plays the run progress bar's tween backward (the bar comes with the HUD work).
  void OnBrakingBeforeEndgame() {}

 private:
};
