// The whole way from a named operation to the speaker: the sound manager, its sources, the
// clips decoded on the mixer's loader thread, SDL2_mixer writing to a file (SDL's disk driver).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "audio/SoundManager.h"
#include "core/SaveGame.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio_scene/AudioSource.h"
#include "engine/audio_scene/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/SaveDatabase.h"

TEST(SoundThroughTheMixer, NamedSoundsReachTheOutput) {
  const std::string out = std::string(GAME_BINARY_DIR) + "/test-output/sound_manager_disk.raw";
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  std::filesystem::remove(out);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "2", 1);
  int channels = 2, rate = 44100;
  {
    engine::Engine e;
    Runner::Core::SaveGame::Open(engine::SaveDatabase::openInMemory());
    std::string why;
    auto mixer = engine::audio::MixerAudioBackend::create({}, &why);
    ASSERT_TRUE(mixer) << why;
    auto* m = mixer.get();
    rate = m->outputRate();
    channels = m->outputChannels();
    auto& audio = engine::AudioSystem::of(e);
    audio.install(e, std::move(mixer));
    audio.setClipFolder(std::filesystem::path(GAME_CONTENT_DIR) / "sounds");
    auto& obj = e.scenes().activeScene()->createObject("Sound Manager");
    obj.setActive(false);
    auto& sound = obj.addComponent<SoundManager>();
    sound.sounds = {{"boss_music", "boss_music", 1.f, true},
                    {"collect_coin", "collect_coin", 1.f, false}};
    obj.setActive(true);
    sound.PlayMusicBoss();  // right after the catalogue was read: the decode may not be done
    sound.PlayEffectCollectCoin();
    const uint64_t target = m->framesMixed() + uint64_t(rate);  // a second of output
    const uint32_t giveUp = SDL_GetTicks() + 20000;
    while (m->framesMixed() < target && SDL_GetTicks() < giveUp) {
      e.step(1.f / 60.f);
      SDL_Delay(1);
    }
    EXPECT_GE(m->framesMixed(), target) << "the disk audio device stalled";
    EXPECT_TRUE(sound.musicSource->isPlaying());
  }
  std::ifstream f(out, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
  const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
  const size_t frames = bytes.size() / (2 * channels);
  ASSERT_GT(frames, size_t(rate / 2));
  // Loud somewhere in the second half of the output: the looping music goes on.
  double sum = 0.0;
  for (size_t i = frames / 2; i < frames; ++i) sum += double(s[i * channels]) * s[i * channels];
  EXPECT_GT(std::sqrt(sum / double(frames - frames / 2)), 300.0) << "the music is silent";
}
