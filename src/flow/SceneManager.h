#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "messaging/GameEvent.h"
#include "messaging/Variable.h"

namespace Runner::Core::UI {

// Loads the level scenes behind the loading cover and picks the level music.
class SceneManager : public engine::Component {
 public:
  std::shared_ptr<GameEvent> _onloadSceneEvent;
  std::shared_ptr<IntVariable> _currentRealLevel;
  std::shared_ptr<BoolVariable> optimizerLoadingScene;
  bool isLoadingScreenTurnedBlack = false;

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "_onloadSceneEvent", _onloadSceneEvent);
    engine::field(io, "_currentRealLevel", _currentRealLevel);
    engine::field(io, "optimizerLoadingScene", optimizerLoadingScene);
  }
};

}  // namespace Runner::Core::UI
