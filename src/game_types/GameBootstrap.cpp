/*
 * Starts a game's engine in dependency order: seed and save first, then types, content, the
 * per-frame systems, sound and language. Content errors do not stop the start-up; they are kept
 * and returned once the rest is installed.
 */
#include "game_types/GameBootstrap.h"

#include <algorithm>

#include "core/SaveGame.h"
#include "engine/audio/AudioFactory.h"
#include "engine/audio_scene/AudioSystem.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics_scene/PhysicsSystem.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/tween/scene/TweenSystem.h"
#include "engine/ui/UiContext.h"
#include "game_types/GameTypes.h"

std::vector<std::string> bootstrapGame(engine::Engine& e, const GameBootstrap& how) {
  engine::Engine::Scope scope(e);
  // Seeded before anything else here can draw a number; without a seed the generator keeps its
  // current state.
  if (how.seed) e.random().setSeed(*how.seed);
  if (how.save)
    Runner::Core::SaveGame::Open(how.save);
  else
    Runner::Core::SaveGame::OpenDefault(how.saveDir);

  // Must come before the mount, which is handed this registry along with the content folder.
  registerGameTypes(e.types());
  auto errors = e.assets().mount(how.contentDir, e.types());
  e.scenes().addSource(std::make_shared<engine::JsonSceneSource>(how.contentDir / "scenes"));

  auto& input = e.service<engine::input::Input>();
  // The hook holds a reference to the input service, so that service has to live as long as the
  // hook can run.
  e.addHook(engine::FramePhase::BeginFrame, [&input] { input.beginFrame(); });
  engine::PhysicsSystem::install(e);
  engine::tween::TweenSystem::install(e);
  // The device opens before any scene asks for its clips.
  std::unique_ptr<engine::audio::AudioBackend> backend;
  if (how.openAudio) {
    backend = how.openAudio(how.sound);
  } else {
    // The default path takes the opposite flag: sound = false becomes silent = true, while
    // openAudio receives `sound` unchanged.
    engine::audio::AudioOptions device;
    device.silent = !how.sound;
    backend = engine::audio::createAudioBackend(device);
  }
  auto& audio = engine::AudioSystem::of(e);
  audio.install(e, std::move(backend));
  audio.setClipFolder(how.contentDir / "sounds");
  auto& localization = engine::ui::UiContext::of(e).localization();
  localization.setContentRoot(how.contentDir);
  // Texts shown by term (the daily reward's status line) read English when the content has it.
  const auto languages = localization.availableLanguages();
  // Content without "en" leaves the language as it was.
  if (std::find(languages.begin(), languages.end(), "en") != languages.end())
    localization.setLanguage("en");
  return errors;
}
