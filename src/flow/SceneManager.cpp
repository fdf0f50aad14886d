#include "flow/SceneManager.h"

#include <spdlog/spdlog.h>

#include "audio/SoundManager.h"
#include "core/SaveGame.h"
#include "core/Utilities.h"
#include "engine/core/Engine.h"
#include "engine/render_scene/Camera.h"
#include "engine/storage/PreferencesStore.h"
#include "flow/HudManager.h"
#include "services/zum/ZUMFirebaseManager.h"

namespace Runner::Core::UI {
namespace {
constexpr float kActivationProgress = 0.9f;  // a held-back load stops there

// The rating box is offered on the level the remote settings name (levelEnableVoteApp, while
// isVoteApp is on), at most once per installation; without the remote manager, never.
bool ratingBoxDueAt(int realLevel) {
  auto* f = ZUMFirebaseManager::Instance();
  return f && f->IsVoteApp() && realLevel == f->GetLevelEnableVoteApp();
}
}  // namespace

void SceneManager::reflect(engine::FieldIO& io) {
  engine::field(io, "_onloadSceneEvent", _onloadSceneEvent);
  engine::field(io, "_currentRealLevel", _currentRealLevel);
  engine::field(io, "optimizerLoadingScene", optimizerLoadingScene);
}

std::string SceneManager::LevelSceneName(int realLevel) {
  return Utilities::SCENE_PREFIX + std::to_string(realLevel);
}

const char* SceneManager::MusicForLevel(int realLevel) {
  if (realLevel <= 0) return "background_music_1";
  switch (realLevel % 5) {
    case 1:
    case 2:
      return "background_music_1";
    case 3:
    case 4:
      return "background_music_4";
    default:
      return "background_music_6";
  }
}

void SceneManager::OnLoadingScreenTurnedBlack() {
  isLoadingScreenTurnedBlack = true;
  // The visibility optimiser hears the flag and forgets the level that is going.
  if (optimizerLoadingScene) optimizerLoadingScene->SetValue(true);
}

void SceneManager::StartLoading() {
  const int level = realLevel();
  if (ratingBoxDueAt(level) && SaveGame::IsOpen() &&
      SaveGame::Preferences().getInt("IsVoteAppShow", 0) == 0) {
    if (auto* hud = HudManager::Instance()) hud->OpenBoxRate();
    SaveGame::Preferences().setInt("IsVoteAppShow", 1);
    SaveGame::Preferences().flush();
  }
  startCoroutine(LoadSequence(LevelSceneName(level)));
  if (auto* cam = engine::Camera::main()) cam->allowHDR = false;
}

engine::Coroutine SceneManager::LoadSequence(std::string sceneName) {
  auto& scenes = engine::Engine::get().scenes();
  loading_ = scenes.loadSceneAsync(sceneName, engine::LoadSceneMode::Single);
  loading_->allowSceneActivation = false;
  for (;;) {
    auto op = loading_;
    if (op->progress() >= kActivationProgress && isLoadingScreenTurnedBlack) {
      op->allowSceneActivation = true;
      isLoadingScreenTurnedBlack = false;
      if (optimizerLoadingScene) optimizerLoadingScene->SetValue(false);
      break;
    }
    if (op->isDone()) break;
    co_await engine::NextFrame{};
  }
  // A level that cannot be loaded would leave the cover closed for good: the first level is
  // loaded instead.
  // (Awaitables with destructors are bound to locals: GCC 12 destroys a temporary twice.)
  engine::WaitUntil done{[op = loading_] { return op->isDone(); }};
  co_await done;
  const bool failed = loading_->failed();
  loading_.reset();
  const std::string first = LevelSceneName(1);
  if (failed && sceneName != first) {
    spdlog::error("the level scene \"{}\" cannot be loaded; loading \"{}\" instead", sceneName,
                  first);
    isLoadingScreenTurnedBlack = true;
    engine::Coroutine fallback = LoadSequence(first);
    co_await std::move(fallback);
  }
}

void SceneManager::PlayLevelMusic() {
  auto* sound = SoundManager::instance();
  if (!sound) return;
  sound->UnmuteBackgourndMusic();
  const std::string_view music = MusicForLevel(realLevel());
  if (music == "background_music_4")
    sound->PlayMusicBg4();
  else if (music == "background_music_6")
    sound->PlayMusicBg6();
  else
    sound->PlayMusicBg1();
}

}  // namespace Runner::Core::UI
