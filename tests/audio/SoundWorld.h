#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "audio/SoundNames.h"
#include "core/SaveGame.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio_scene/AudioSource.h"
#include "engine/audio_scene/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveDatabase.h"

// One save file across runs of the game; each run a new engine with the silent back-end (its
// log shows what played) and a sound manager whose catalogue holds every named sound, one
// second long, volume 1 (music looping).
struct SoundWorld : ::testing::Test {
  static constexpr float kFrame = 0.02f;
  std::shared_ptr<engine::SaveDatabase> db = engine::SaveDatabase::openInMemory();
  std::unique_ptr<engine::Engine> engine;
  engine::audio::SilentAudioBackend* audio = nullptr;
  SoundManager* sound = nullptr;

  SoundWorld() { restart(); }

  static std::vector<Sound> catalogue() {
    std::vector<Sound> all;
    for (std::string_view n : SoundNames::all) {
      const bool music =
          n.find("music") != n.npos || n == "tortoiseshell_fly" || n == "princess_soundtrack";
      all.push_back({std::string(n), std::string(n), 1.f, music});
    }
    return all;
  }

  // A new run of the game: what Home brings up.
  void restart(std::vector<Sound> sounds = catalogue()) {
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    Runner::Core::SaveGame::Open(db);  // each run opens the same save
    auto silent = std::make_unique<engine::audio::SilentAudioBackend>();
    audio = silent.get();
    engine::AudioSystem::of(*engine).install(*engine, std::move(silent));
    auto& obj = engine->scenes().activeScene()->createObject("Sound Manager");
    obj.setActive(false);
    sound = &obj.addComponent<SoundManager>();
    sound->sounds = std::move(sounds);
    obj.setActive(true);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(kFrame);
  }
  engine::PreferencesStore& prefs() { return Runner::Core::SaveGame::Preferences(); }

  std::vector<engine::audio::AudioLogEntry> started(const std::string& clip) const {
    std::vector<engine::audio::AudioLogEntry> out;
    for (auto& e : audio->log())
      if ((e.op == engine::audio::AudioOp::Play || e.op == engine::audio::AudioOp::OneShot) &&
          e.clipName == clip)
        out.push_back(e);
    return out;
  }
  std::vector<float> oneShotVolumes(const std::string& clip) const {
    std::vector<float> v;
    for (auto& e : started(clip))
      if (e.op == engine::audio::AudioOp::OneShot) v.push_back(e.value);
    return v;
  }
  bool musicPlaying() const { return sound->musicSource->isPlaying(); }
  bool effectsPlaying() const { return sound->effectSource->isPlaying(); }
};
