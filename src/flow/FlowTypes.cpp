#include "flow/FlowTypes.h"

#include "flow/GameManager.h"
#include "flow/GameMaster.h"
#include "flow/HudManager.h"
#include "flow/OnTapToPlayButton.h"
#include "flow/OptimizerLoadingListener.h"
#include "flow/SceneManager.h"
#include "flow/SplashScene.h"
#include "flow/UIControllerIngame.h"

void registerFlowTypes(engine::TypeRegistry& t) {
  t.component<Runner::Core::GameManager>("GameManager");
  t.component<Runner::Core::UI::SceneManager>("SceneManager");
  t.component<OnTapToPlayButton>("OnTapToPlayButton");
  t.component<OptimizerLoadingListener>("OptimizerLoadingListener");
  t.component<SplashScene>("SplashScene");
  // The level's state machine and the in-run HUD pieces it talks to.
  t.component<GameMaster>("GameMaster");
  t.component<Runner::Core::UI::HudManager>("HudManager");
  t.component<UIControllerIngame>("UIControllerIngame");
}
