/*
 * Ties flow component classes to the names by which content files ask for them. The string, not
 * the C++ name, is what content depends on: a class can be renamed or moved to another namespace
 * while its string stays, but a changed string breaks the content that uses it. The headers of the
 * classes are included because each registration needs the complete type.
 */
#include "flow/FlowTypes.h"

#include "core/TimeCounter.h"
#include "flow/ChangingLaneDetector.h"
#include "flow/FirstTimeSceneLoading.h"
#include "flow/GameManager.h"
#include "flow/GameMaster.h"
#include "flow/HomeBoxButton.h"
#include "flow/HomeLevelProgressBar.h"
#include "flow/HomeLevelProgressNode.h"
#include "flow/HomeScript.h"
#include "flow/HudManager.h"
#include "flow/ItemQuantityText.h"
#include "flow/LoadingCoverMaterial.h"
#include "flow/LoadingScreen.h"
#include "flow/OnTapToPlayButton.h"
#include "flow/OpenSceneManager.h"
#include "flow/OptimizerLoadingListener.h"
#include "flow/RunningProgressBar.h"
#include "flow/SceneManager.h"
#include "flow/SplashScene.h"
#include "flow/TextLoading.h"
#include "flow/TutorialArea.h"
#include "flow/TutorialTriggerer.h"
#include "flow/UIControllerIngame.h"

void registerFlowTypes(engine::TypeRegistry& t) {
  // The namespace is left out of the name, so content writes "GameManager" for
  // Runner::Core::GameManager, just as it writes "OnTapToPlayButton" for a global class.
  t.component<Runner::Core::GameManager>("GameManager");
  t.component<Runner::Core::UI::SceneManager>("SceneManager");
  t.component<OnTapToPlayButton>("OnTapToPlayButton");
  t.component<OptimizerLoadingListener>("OptimizerLoadingListener");
  // Starting the game and loading levels.
  t.component<SplashScene>("SplashScene");
  // Declared under core/ rather than flow/, but registered here with the loading components.
  t.component<Runner::Core::TimeCounter>("TimeCounter");
  t.component<FirstTimeSceneLoading>("FirstTimeSceneLoading");
  t.component<LoadingScreen>("LoadingScreen");
  t.component<LoadingCoverMaterial>("LoadingCoverMaterial");
  t.component<TextLoading>("TextLoading");
  t.component<OpenSceneManager>("OpenSceneManager");
  // The home screen, the HUD and the tutorial.
  t.component<Runner::Core::HomeScript>("HomeScript");
  t.component<HomeLevelProgressBar>("HomeLevelProgressBar");
  t.component<HomeLevelProgressNode>("HomeLevelProgressNode");
  t.component<RunningProgressBar>("RunningProgressBar");
  t.component<TutorialArea>("TutorialArea");
  t.component<TutorialTriggerer>("TutorialTriggerer");
  t.component<ChangingLaneDetector>("ChangingLaneDetector");
  t.component<HomeBoxButton>("HomeBoxButton");
  t.component<ItemQuantityText>("ItemQuantityText");
  // Until the boss fight reports its result.
  // The level's state machine and the in-run HUD pieces it talks to.
  t.component<GameMaster>("GameMaster");
  // This one sits in a deeper namespace than its neighbours, yet its content name is still the
  // bare class name.
  t.component<Runner::Core::UI::HudManager>("HudManager");
  t.component<UIControllerIngame>("UIControllerIngame");
}
