#include <gtest/gtest.h>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio_scene/AudioSource.h"
#include "engine/audio_scene/AudioSystem.h"
#include "engine/core/Scene.h"

using namespace engine;

TEST(AudioSourceTest, PlaysLoopsAndOneShotsThroughTheBackend) {
  Engine e;
  auto silent = std::make_unique<audio::SilentAudioBackend>();
  auto* log = silent.get();
  AudioSystem::of(e).install(e, std::move(silent));
  auto& obj = e.scenes().activeScene()->createObject("Music");
  auto& src = obj.addComponent<AudioSource>();
  src.clip = "background_music_1";
  src.loop = true;
  src.playOnAwake = true;
  src.PlayOneShot("collect_coin", 0.5f);
  e.run(3.f, 0.1f);  // the one-shot ends; the loop goes on
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(log->countPlays("background_music_1"), 1);
  EXPECT_EQ(log->countPlays("collect_coin"), 1);
  obj.setActive(false);
  EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSourceTest, RealClipsComeFromTheSoundsFolder) {
  Engine e;
  AudioSystem::of(e).install(e, std::make_unique<audio::SilentAudioBackend>());
  AudioSystem::of(e).setClipFolder(std::string(GAME_CONTENT_DIR) + "/sounds");
  EXPECT_TRUE(AudioSystem::of(e).clip("collect_coin").valid());
  EXPECT_FALSE(AudioSystem::of(e).clip("no_such_sound").valid());
}
