#pragma once
#include <memory>

#include "core/Singletons.h"
#include "engine/core/Ref.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/Text.h"
#include "flow/IEndgameFightingCanvas.h"
#include "flow/IUIBossHighStriker.h"
#include "messaging/Channels.h"
#include "messaging/Variable.h"

namespace Runner::Core::UI {

// The persistent HUD of the "Home" scene: the owned-gold display between runs, the in-run gold
// display during a run, the revive count-down, the endgame fighting canvas and the rating box.
// Persistent singleton (the first one wins; a later copy removes its whole object).
class HudManager : public OrbitEngine::Core::PersistentSingleton<HudManager> {
 public:
  engine::Ref<engine::GameObject> playerGoldContainer;        // owned gold (between runs)
  engine::Ref<engine::GameObject> playerGoldInGameContainer;  // gold of the run
  engine::Ref<engine::GameObject> boxRate;                    // the rating box (a later screen)
  std::shared_ptr<GameEvent> onLoadSceneEvent, onTapToPlayEvent;
  engine::Ref<engine::GameObject> btnPlus;
  std::shared_ptr<IntVariable> currentDisplayedLevel;
  std::shared_ptr<IntGameEvent> onCountDownEvent;
  engine::Ref<engine::ui::Text> countText;
  engine::Ref<engine::GameObject> containerUI;
  // A component implementing IEndgameFightingCanvas (the endgame's own canvas; may be absent).
  engine::Ref<engine::Component> endgameFightingCanvas;
  engine::Ref<engine::GameObject> goldUI;
  std::shared_ptr<DialogEventGameEvent> dialogEvent;
  std::shared_ptr<BoolGameEvent> openChestEvent;
  engine::Ref<engine::Component> UIBossHighStriker;  // the high striker's panel (may be absent)
  std::shared_ptr<EndGameEventGameEvent> endGameEventGameEvent;
  // The label and pulse of the in-run gold display. A level's UIControllerIngame uses them
  // when it has none of its own: the HUD persists, and a level cannot point into it.
  engine::Ref<engine::ui::Text> goldInGameText;
  engine::Ref<engine::tween::TweenPlayer> goldInGameTweenPlayer;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  void Show();
  void Close();
  void DisplayGoldIngame(bool isDisplay);
  // The home screen's no-ads button: a "Coming soon!" dialog.
  void OnNoAdBtnClick();
  // Opens the rating box, when the game has one.
  void OpenBoxRate();

  IEndgameFightingCanvas* EndgameFightingCanvas() const {
    return dynamic_cast<IEndgameFightingCanvas*>(endgameFightingCanvas.get());
  }
  // The high striker's meter held in UIBossHighStriker, or none.
  IUIBossHighStriker* BossHighStrikerMeter() const {
    return dynamic_cast<IUIBossHighStriker*>(UIBossHighStriker.get());
  }

 private:
  void OnNewLevelScene();
  void OnTapToPlay();
  void OnCountDownEvent(int value);
  void OnOpenBoxChest();
  void OnEndgameEvent(const EndGameEvent& e);
  void showOwnedGold(bool owned);
};

}  // namespace Runner::Core::UI
