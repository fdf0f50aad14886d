#include "flow/FlowTypes.h"

#include "core/TimeCounter.h"
#include "flow/GameManager.h"
#include "flow/OnTapToPlayButton.h"
#include "flow/OptimizerLoadingListener.h"
#include "flow/SceneManager.h"
#include "flow/SplashScene.h"

void registerFlowTypes(engine::TypeRegistry& t) {
  t.component<Runner::Core::GameManager>("GameManager");
  t.component<Runner::Core::UI::SceneManager>("SceneManager");
  t.component<OnTapToPlayButton>("OnTapToPlayButton");
  t.component<OptimizerLoadingListener>("OptimizerLoadingListener");
  t.component<SplashScene>("SplashScene");
  t.component<Runner::Core::TimeCounter>("TimeCounter");
}
