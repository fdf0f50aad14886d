/*
 * Plays sounds through AudioSource components and checks what reaches the back-end. A source hands
 * its calls to the engine's AudioSystem, which turns clip names into handles and owns the
 * installed back-end; the tests put a silent one there and read its log. Install it before a
 * source plays, so that the voices land in the log being read.
 */
#include <gtest/gtest.h>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio_scene/AudioSource.h"
#include "engine/audio_scene/AudioSystem.h"
#include "engine/core/Scene.h"

using namespace engine;

TEST(AudioSourceTest, PlaysLoopsAndOneShotsThroughTheBackend) {
  Engine e;
  auto silent = std::make_unique<audio::SilentAudioBackend>();
  // The raw pointer is taken before the move, since install() takes ownership. It stays usable for
  // as long as this back-end is installed.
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
  // The loop's repeats are not counted as new plays.
  EXPECT_EQ(log->countPlays("background_music_1"), 1);
  EXPECT_EQ(log->countPlays("collect_coin"), 1);
  // Deactivating the object silences its source without a call to Stop().
  obj.setActive(false);
  EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSourceTest, RealClipsComeFromTheSoundsFolder) {
  Engine e;
  AudioSystem::of(e).install(e, std::make_unique<audio::SilentAudioBackend>());
  AudioSystem::of(e).setClipFolder(std::string(GAME_CONTENT_DIR) + "/sounds");
  EXPECT_TRUE(AudioSystem::of(e).clip("collect_coin").valid());
  // With a clip folder set, a name without a sound file gives an invalid handle.
  EXPECT_FALSE(AudioSystem::of(e).clip("no_such_sound").valid());
}

TEST(AudioSourceTest, OneShotsBelongToTheSource) {
  Engine e;
  auto silent = std::make_unique<audio::SilentAudioBackend>();
  auto* log = silent.get();
  AudioSystem::of(e).install(e, std::move(silent));
  auto& src = e.scenes().activeScene()->createObject("Effects").addComponent<AudioSource>();
  src.PlayOneShot("slash");
  src.PlayOneShot("slash_spin");
  EXPECT_TRUE(src.isPlaying());  // one-shots count as playing
  src.Pause();
  EXPECT_FALSE(src.isPlaying());
  // The source has no clip of its own playing here, so the two entries are its two one-shots.
  EXPECT_EQ(log->entries(audio::AudioOp::Pause).size(), 2u);
  src.UnPause();
  EXPECT_TRUE(src.isPlaying());
  src.setMute(true);
  EXPECT_EQ(log->entries(audio::AudioOp::Mute).size(), 4u);  // each at its start, then both
  src.setPitch(0.5f);
  EXPECT_EQ(log->entries(audio::AudioOp::Pitch).size(), 2u);
  src.Stop();
  EXPECT_FALSE(src.isPlaying());
  // Stop() removes the voices at once, with no engine step in between.
  EXPECT_EQ(log->voiceCount(), 0);
  // Ended one-shots leave the source: a long run of them stays as many as play at once.
  for (int i = 0; i < 50; ++i) {
    src.PlayOneShot("slash");
    // The pitch set above outlives Stop(), so the 1 s clip lasts 1 / 0.5 = 2 s, and 2.2 s lets it
    // end before the next one starts.
    e.run(2.2f, 0.1f);  // a second long, at half pitch
  }
  EXPECT_EQ(log->voiceCount(), 0);
}

TEST(AudioSourceTest, AnotherClipStopsTheOwnClipAndTheSameOneLeavesIt) {
  Engine e;
  auto silent = std::make_unique<audio::SilentAudioBackend>();
  auto* log = silent.get();
  AudioSystem::of(e).install(e, std::move(silent));
  auto& src = e.scenes().activeScene()->createObject("Effects").addComponent<AudioSource>();
  src.setClip("flag_raise");
  // Looping keeps the clip from ending by itself, so only a change of clip can stop it here.
  src.loop = true;
  src.Play();
  src.setClip("flag_raise");
  // The same clip given by handle instead of by name also counts as no change.
  src.setClip(AudioSystem::of(e).clip("flag_raise"));
  EXPECT_TRUE(src.isPlaying());
  src.setClip(AudioSystem::of(e).clip("collect_coin"));
  EXPECT_FALSE(src.isPlaying());
  // Setting a clip by handle updates the name field too, so the two stay in step.
  EXPECT_EQ(src.clip, "collect_coin");
  // One entry proves that the two calls with the same clip did not stop and restart it.
  EXPECT_EQ(log->entries(audio::AudioOp::Stop).size(), 1u);
}

TEST(AudioSourceTest, TheClipNamedInContentIsAskedForWhenTheObjectAwakes) {
  Engine e;
  AudioSystem::of(e).install(e, std::make_unique<audio::SilentAudioBackend>());
  auto& obj = e.scenes().activeScene()->createObject("Music");
  // The object is made inactive first, so that adding the component does not awake it before the
  // clip name is set.
  obj.setActive(false);
  auto& src = obj.addComponent<AudioSource>();
  src.clip = "background_music_6";
  // Writing the name into the field requests nothing yet; hasClip() looks without asking for the
  // clip.
  EXPECT_FALSE(AudioSystem::of(e).hasClip("background_music_6"));
  obj.setActive(true);
  EXPECT_TRUE(AudioSystem::of(e).hasClip("background_music_6"));
}

TEST(AudioSourceTest, HandlesStayGoodWhenTheBackendIsReplaced) {
  Engine e;
  AudioSystem::of(e).install(e, std::make_unique<audio::SilentAudioBackend>());
  auto& sys = AudioSystem::of(e);
  const SoundClip coin = sys.clip("collect_coin");
  const SoundClip missing = sys.clip("");
  ASSERT_TRUE(coin.valid());
  auto fresh = std::make_unique<audio::SilentAudioBackend>();
  auto* log = fresh.get();
  fresh->addClip("something else", 3.0);  // the new back-end's ids differ from the old one's
  sys.install(e, std::move(fresh));
  // The handle belongs to the AudioSystem rather than to a back-end, so the same name still gives
  // an equal one after the swap.
  EXPECT_EQ(sys.clip("collect_coin"), coin);
  EXPECT_FALSE(missing.valid());
  auto& src = e.scenes().activeScene()->createObject("Effects").addComponent<AudioSource>();
  src.PlayOneShot(coin);
  // The old handle reaches the right clip in the new back-end, although the ids there are shifted
  // by the extra clip.
  EXPECT_EQ(log->countPlays("collect_coin"), 1);
  EXPECT_EQ(sys.clipName(coin), "collect_coin");
}
