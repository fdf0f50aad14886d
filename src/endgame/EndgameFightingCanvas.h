#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "flow/IEndgameFightingCanvas.h"
#include "messaging/GameEvent.h"

class BossContainer;

// The fight's HUD panel: the hero's and the boss's health bars, the hero's power gauge (a full
// gauge makes the next tap a perfect strike) and the boss's or the treasure's icon. The state
// machine opens it when the fight starts and closes it when the fight is decided.
//
// The HUD holds it (HudManager.endgameFightingCanvas); a level that brings its own offers it to
// the HUD, which takes it unless it holds one of its own, so the fight reads the same with or
// without the HUD's.
class EndgameFightingCanvas : public engine::Component, public IEndgameFightingCanvas {
 public:
  std::shared_ptr<GameEvent> onSceneLoaded;
  engine::Ref<BossContainer> bossContainer;  // the director's, taken 2 s after the scene loads
  engine::Ref<engine::ui::Image> currentPlayerHP, currentBossHP, currentPow;
  engine::Ref<engine::GameObject> panel, iconBoss, iconTreasure;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void start() override { Close(); }
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void Show(bool isTreasue) override;
  void Close() override;

 private:
  void OnSceneLoaded();
  engine::Coroutine TakeBossContainer();
};
