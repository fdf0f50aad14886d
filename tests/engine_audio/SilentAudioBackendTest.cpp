/*
 * Runs SilentAudioBackend on a hand-fed clock: clips get a name and a length, voices start on
 * them, and update(seconds) moves time on, so the expected positions and endings are plain sums.
 * The tests read the result back through the voice queries and through the operation log, which
 * keeps calls and endings in order. The last test loads a WAV written on the spot instead of a
 * registered clip.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include "TestSounds.h"

using namespace engine::audio;

TEST(SilentAudioBackend, OneShotsEndAfterTheirLengthLoopsKeepPlaying) {
  SilentAudioBackend audio;
  const ClipId coin = audio.addClip("collect_coin", 0.5);
  const ClipId music = audio.addClip("background_music_1", 2.0);
  const VoiceId shot = audio.playOneShot(coin, 0.6f);
  const VoiceId bg = audio.play(music, 0.8f, true);
  const VoiceId slow = audio.play(coin);
  audio.setPitch(slow, 0.5f);  // slow motion: twice as long
  // Four steps reach 0.4 s, short of the 0.5 s clip. The 0.11 s step then makes 0.51 s, clearly
  // past the end whatever the rounding of the sums.
  for (int i = 0; i < 4; ++i) audio.update(0.1);
  EXPECT_TRUE(audio.isPlaying(shot));
  audio.update(0.11);
  EXPECT_FALSE(audio.isPlaying(shot));
  EXPECT_FALSE(audio.exists(shot));
  EXPECT_TRUE(audio.isPlaying(slow));
  // At half pitch the slow voice has used about 0.255 s of its clip by now and needs 1 s of
  // updates in all.
  for (int i = 0; i < 30; ++i) audio.update(0.1);
  EXPECT_FALSE(audio.isPlaying(slow));
  EXPECT_TRUE(audio.isPlaying(bg));
  // The updates add up to 0.4 + 0.11 + 3.0 = 3.51 s, so the 2 s loop has wrapped once and stands
  // at 1.51 s.
  EXPECT_NEAR(audio.position(bg), 3.51 - 2.0, 1e-6);
  // The one-shot and the slow voice; a loop that wraps logs no Finished entry.
  EXPECT_EQ(audio.entries(AudioOp::Finished).size(), 2u);
  EXPECT_EQ(audio.countPlays("collect_coin"), 2);
  EXPECT_FLOAT_EQ(audio.entries(AudioOp::OneShot)[0].value, 0.6f);
}

TEST(SilentAudioBackend, PauseFreezesAndStaleIdsDoNothing) {
  SilentAudioBackend audio;
  const ClipId clip = audio.addClip("hit", 1.0);
  const VoiceId v = audio.play(clip);
  audio.update(0.4);
  audio.pause(v);
  EXPECT_FALSE(audio.isPlaying(v));
  EXPECT_TRUE(audio.isPaused(v));
  // Far longer than the 1 s clip, so a voice that still advanced would have ended.
  audio.update(5.0);
  EXPECT_NEAR(audio.position(v), 0.4, 1e-9);
  audio.unpause(v);
  audio.update(0.7);
  EXPECT_FALSE(audio.exists(v));

  // The id is dead now; nothing happens with it, nothing else is touched.
  const VoiceId other = audio.play(clip);
  audio.stop(v);
  audio.setVolume(v, 0.1f);
  audio.pause(v);
  EXPECT_TRUE(audio.isPlaying(other));
  // If ids were reused, the three stale calls above would have hit the new voice.
  EXPECT_NE(v, other);
  EXPECT_FALSE(audio.play(ClipId{}).valid());
}

TEST(SilentAudioBackend, AppPauseHoldsEveryVoiceAndMutesAreRecorded) {
  SilentAudioBackend audio;
  const VoiceId v = audio.play(audio.addClip("jump", 1.0));
  audio.setAppPaused(true);
  audio.update(3.0);
  EXPECT_TRUE(audio.exists(v));
  EXPECT_DOUBLE_EQ(audio.position(v), 0.0);
  audio.setAppPaused(false);
  audio.setMute(v, true);
  EXPECT_TRUE(audio.muted(v));
  EXPECT_TRUE(audio.isPlaying(v));  // muted still plays
  audio.setVolume(v, 3.f);
  EXPECT_FLOAT_EQ(audio.volume(v), 1.f);
  std::vector<AudioOp> ops;
  for (const auto& e : audio.log()) ops.push_back(e.op);
  // Registering the clip and updating leave no entry, and an app pause is one entry of its own,
  // not a Pause for the voice.
  EXPECT_EQ(ops, (std::vector<AudioOp>{AudioOp::Play, AudioOp::AppPause, AudioOp::AppResume,
                                       AudioOp::Mute, AudioOp::Volume}));
}

TEST(SilentAudioBackend, LoadsRealFilesAndRefusesBrokenOnes) {
  const std::string path = scratchPath("silent_tone.wav");
  writeToneWav(path, 0.25, 880.0);
  SilentAudioBackend audio;
  const ClipId clip = audio.loadClip(path);
  ASSERT_TRUE(clip.valid());
  EXPECT_EQ(audio.clipName(clip), "silent_tone");
  EXPECT_NEAR(audio.clipLength(clip), 0.25, 1e-3);
  EXPECT_FALSE(audio.loadClip(scratchPath("missing.ogg")).valid());

  const VoiceId v = audio.play(clip);
  // Unloading a clip ends the voices playing it and makes its id unplayable.
  audio.unloadClip(clip);
  EXPECT_FALSE(audio.exists(v));
  EXPECT_FALSE(audio.play(clip).valid());
}
