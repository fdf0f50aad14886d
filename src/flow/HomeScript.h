#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "messaging/GameEvent.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Variable.h"
#include "ui/framework/ImageSpritePicker.h"
#include "ui/framework/UIElement.h"

class HomeLevelProgressBar;

namespace Runner::Core {

// The home screen laid over a freshly loaded level: the displayed level, the five-step level
// strip, the owned keys, and the buttons of the boxes (some hidden on level 1). Shown when a
// level scene has loaded, hidden at tap to play; it also opens the tutorial hint while the
// tutorial flag is set. Persistent; the first one wins and a later copy removes its whole
// object.
class HomeScript : public engine::Component {
 public:
  static HomeScript* Instance();

  engine::Ref<engine::GameObject> checkingTapToPlayBtn;  // the tap area
  engine::Ref<engine::GameObject> container;             // the home screen root
  engine::Ref<engine::GameObject> attachmentModel;       // a model attachment point
  engine::Ref<engine::ui::Text> levelText, goldText;
  std::shared_ptr<StringVariable> CharacterChoosed;
  std::shared_ptr<IntVariable> CurentLevel;  // the displayed level
  std::shared_ptr<InventoryVariable> inventory;
  std::shared_ptr<IntVariable> currentFakeKey;                        // keys picked up in the level
  std::shared_ptr<IntVariable> currentRealKey;                        // keys owned
  std::vector<engine::Ref<OrbitEngine::UI::ImageSpritePicker>> keys;  // empty / filled icons
  engine::Ref<OrbitEngine::UI::UIElement> keyGroup;
  std::shared_ptr<GameEvent> _tapToPlayEvent, _onloadSceneEvent, onSceneLoaded;
  std::shared_ptr<BoolVariable> tutorialVariable;
  engine::Ref<OrbitEngine::UI::UIElement> tutorialPanel;
  std::vector<engine::Ref<engine::GameObject>> buttonsDisableInLevel1;
  engine::Ref<engine::GameObject> buttonDailyLogin;
  engine::Ref<::HomeLevelProgressBar> homeLevelProgressBar;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void UpdateView();
  void UpdateViewLevel();
  void UpdateViewKey();
  void UpdateViewKeyIngame();
  void OnTutorial();
  void DisplayDailyLogin(bool display);
  void OnFetchDailyLogin();

 private:
  void onTapToPlay();
  void onNewLevelScene();
  void showKeys(int filled);
  int displayedLevel() const { return CurentLevel ? CurentLevel->Value() : 1; }
  bool registered_ = false;
};

}  // namespace Runner::Core
