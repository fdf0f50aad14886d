#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"
#include "messaging/GameEvent.h"
#include "messaging/Variable.h"

namespace engine {
class AsyncOperation;
}

namespace Runner::Core::UI {

// Loads the level scenes ("Level " + real level) in the background behind the loading cover,
// activates a loaded level only once the cover reports black, and picks the level music.
// Sits beside GameManager on the persistent managers.
class SceneManager : public engine::Component {
 public:
  std::shared_ptr<GameEvent> _onloadSceneEvent;  // held only
  std::shared_ptr<IntVariable> _currentRealLevel;
  std::shared_ptr<BoolVariable> optimizerLoadingScene;  // true while the cover is black
  bool isLoadingScreenTurnedBlack = false;

  void reflect(engine::FieldIO& io) override;

  // The cover has closed: the level may be switched now.
  void OnLoadingScreenTurnedBlack();
  // The rating-box check, then the background load of the current real level.
  void StartLoading();
  // Unmutes the music and plays the real level's background music.
  void PlayLevelMusic();

  // "Level " + the level number.
  static std::string LevelSceneName(int realLevel);
  // The background music of a real level: by level mod 5, "background_music_1" (1, 2),
  // "background_music_4" (3, 4) or "background_music_6" (0); "background_music_1" when the
  // level is not positive.
  static const char* MusicForLevel(int realLevel);

  // The load in progress (none between loads), for tests and tools.
  const std::shared_ptr<engine::AsyncOperation>& CurrentLoad() const { return loading_; }

 private:
  engine::Coroutine LoadSequence(std::string sceneName);
  int realLevel() const { return _currentRealLevel ? _currentRealLevel->Value() : 1; }

  std::shared_ptr<engine::AsyncOperation> loading_;
};

}  // namespace Runner::Core::UI
