/*
 * Forwards changes of a shared loading flag to a visibility optimiser while the component is
 * enabled.
 */
#include "flow/OptimizerLoadingListener.h"

void OptimizerLoadingListener::reflect(engine::FieldIO& io) {
  engine::field(io, "loadingScene", loadingScene);
  engine::field(io, "optimizer", optimizer);
}

void OptimizerLoadingListener::onEnable() {
  // Resolved before the listener is added, so a notification already finds the optimiser; one set
  // in content is kept.
  if (!optimizer) {
    if (auto* o = getComponent<engine::VisibilityOptimizer>())
      optimizer = o->ref<engine::VisibilityOptimizer>();
  }
  if (loadingScene)
    loadingScene->AddListener(this, &OptimizerLoadingListener::OnLoadingSceneChanged);
}

void OptimizerLoadingListener::onDisable() {
  if (loadingScene)
    loadingScene->RemoveListener(this, &OptimizerLoadingListener::OnLoadingSceneChanged);
}

void OptimizerLoadingListener::OnLoadingSceneChanged(bool loading) {
  if (auto* o = optimizer.get()) o->setLevelLoading(loading);
}
