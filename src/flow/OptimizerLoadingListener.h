#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render_scene/VisibilityOptimizer.h"
#include "messaging/Variable.h"

// Tells the scene visibility optimiser when a level is loading, from the loading-scene shared
// flag that the scene manager sets while the loading cover is black.
//   {"type": "OptimizerLoadingListener", "loadingScene": {"asset": "Loading scene"}}
// The optimiser is the one on the same object when none is configured.
class OptimizerLoadingListener : public engine::Component {
 public:
  std::shared_ptr<BoolVariable> loadingScene;
  engine::Ref<engine::VisibilityOptimizer> optimizer;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

 private:
  void OnLoadingSceneChanged(bool loading);
};
