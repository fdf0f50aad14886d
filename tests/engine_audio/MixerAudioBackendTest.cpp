/*
 * Plays generated tones through the real mixer back-end and measures what comes out. The fixture
 * points SDL at its disk driver; runFor() waits for enough mixed frames, closes the device and
 * reads the file back as samples. Helpers then find the loud part, its level and its pitch, so the
 * tests compare sound instead of trusting the state queries alone. Later tests cover clips decoded
 * on the loader thread, whose voices can be made and changed before the sound is there.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TestSounds.h"
#include "engine/audio/AudioFileInfo.h"

using namespace engine::audio;

namespace {

// SDL's disk driver writes the mixed output to a file, faster than real time
// with a short delay per buffer.
class MixerOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests do not read each other's output. A file left by an
    // earlier run is removed first.
    out_ = scratchPath(
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".raw");
    std::filesystem::remove(out_);
    // The variables must be set before create(), because SDL reads them when the audio device is
    // opened.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    std::string why;
    audio_ = MixerAudioBackend::create({}, &why);
    ASSERT_TRUE(audio_) << why;
  }

  // Lets the device mix `seconds` more of output, then closes it so the file
  // is complete. Returns the output as stereo frames (left channel).
  std::vector<int16_t> runFor(double seconds) {
    // Counted from the frames already mixed: 0.6 s at a rate of 44100 asks for 26460 more. Waiting
    // on the frame count instead of the clock fits a device that does not run in real time; the 20
    // s limit only keeps a stalled one from hanging the test.
    const uint64_t target =
        audio_->framesMixed() + static_cast<uint64_t>(seconds * audio_->outputRate());
    const uint32_t giveUp = SDL_GetTicks() + 20000;
    while (audio_->framesMixed() < target && SDL_GetTicks() < giveUp) {
      audio_->update(0.0);
      SDL_Delay(1);
    }
    EXPECT_GE(audio_->framesMixed(), target) << "the disk audio device stalled";
    // Read before the reset, which destroys the back-end. After runFor() audio_ is null, so a test
    // can call it only once and must fetch the output rate beforehand.
    const int channels = audio_->outputChannels();
    audio_.reset();
    std::ifstream f(out_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
    std::vector<int16_t> left;
    const int16_t* s = reinterpret_cast<const int16_t*>(bytes.data());
    // A frame takes two bytes per channel, so 400 bytes of stereo are 100 frames. An incomplete
    // frame at the end is dropped.
    const size_t frames = bytes.size() / (2 * channels);
    for (size_t i = 0; i < frames; ++i) left.push_back(s[i * channels]);
    return left;
  }

  std::string out_;
  std::unique_ptr<MixerAudioBackend> audio_;
};

// Reads past the end are skipped, but the sum is still divided by n, so a window that overhangs
// the end comes out quieter. The max() avoids a division by zero when n is 0.
double rms(const std::vector<int16_t>& s, size_t from, size_t n) {
  double sum = 0;
  for (size_t i = from; i < from + n && i < s.size(); ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / std::max<size_t>(n, 1));
}

// First and last 10 ms window whose RMS is above `threshold`, in frames.
std::pair<size_t, size_t> loudSpan(const std::vector<int16_t>& s, int rate,
                                   double threshold = 500) {
  // 10 ms in frames, 441 at 44100 Hz. Both ends of the span fall on multiples of this, which is
  // why the tests allow a few hundredths of a second.
  const size_t w = rate / 100;
  size_t first = SIZE_MAX, last = 0;
  for (size_t i = 0; i + w <= s.size(); i += w)
    if (rms(s, i, w) > threshold) {
      first = std::min(first, i);
      last = i + w;
    }
  // For silence this is SIZE_MAX and 0, so callers must check first before they subtract.
  // Otherwise last is the frame just after the final loud window.
  return {first, last};
}

// Counts upward zero crossings, one per period of a plain tone: 132 of them in 0.3 s make 440 Hz.
// The range must not be empty, and it should hold only the tone.
double frequency(const std::vector<int16_t>& s, size_t from, size_t to, int rate) {
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  return crossings / (double(to - from) / rate);
}

}  // namespace

TEST_F(MixerOnDisk, PlayedSoundReachesTheOutput) {
  const std::string tone = scratchPath("mixer_tone.wav");
  writeToneWav(tone, 0.3, 440.0);
  const ClipId clip = audio_->loadClip(tone);
  ASSERT_TRUE(clip.valid());
  EXPECT_NEAR(audio_->clipLength(clip), 0.3, 0.01);
  // Files that are missing or cannot be decoded give an invalid id straight away here, unlike
  // loadClipAsync, which can only tell for a missing file. Playing an invalid clip gives an
  // invalid voice.
  EXPECT_FALSE(audio_->loadClip(scratchPath("no-such-sound.wav")).valid());
  const std::string junk = scratchPath("mixer_junk.ogg");
  { std::ofstream(junk) << "OggS and then nothing a decoder wants"; }
  EXPECT_FALSE(audio_->loadClip(junk).valid());
  EXPECT_FALSE(audio_->play(ClipId{}).valid());
  const int rate = audio_->outputRate();
  const VoiceId v = audio_->playOneShot(clip, 1.f);
  ASSERT_TRUE(v.valid());
  EXPECT_TRUE(audio_->isPlaying(v));
  const std::vector<int16_t> out = runFor(0.6);
  const auto [first, last] = loudSpan(out, rate);
  ASSERT_NE(first, SIZE_MAX) << "the output is silent";
  // A tenth of a second from the start of the tone, well inside its 0.3 s.
  EXPECT_GT(rms(out, first, rate / 10), 5000.0);
  EXPECT_NEAR(double(last - first) / rate, 0.3, 0.03);
  EXPECT_NEAR(frequency(out, first, last, rate), 440.0, 15.0);
}

TEST_F(MixerOnDisk, PitchSlowsTheVoiceDownAndLowersIt) {
  ASSERT_TRUE(audio_->pitchSupported());
  const std::string tone = scratchPath("mixer_pitch.wav");
  writeToneWav(tone, 0.25, 440.0);
  const ClipId clip = audio_->loadClip(tone);
  const int rate = audio_->outputRate();
  audio_->setAppPaused(true);  // so the pitch applies from the first sample
  const VoiceId v = audio_->play(clip);
  audio_->setPitch(v, 0.5f);
  audio_->setAppPaused(false);
  const std::vector<int16_t> out = runFor(0.9);
  const auto [first, last] = loudSpan(out, rate);
  ASSERT_NE(first, SIZE_MAX) << "the output is silent";
  // At pitch 0.5 the clip is read at half speed: 0.25 s of sound lasts 0.5 s and 440 Hz drops to
  // 220.
  EXPECT_NEAR(double(last - first) / rate, 0.5, 0.03);
  EXPECT_NEAR(frequency(out, first, last, rate), 220.0, 10.0);
}

TEST_F(MixerOnDisk, LoopingVoiceKeepsPlayingAndStopEndsIt) {
  const std::string tone = scratchPath("mixer_loop.wav");
  writeToneWav(tone, 0.1, 330.0);
  const ClipId clip = audio_->loadClip(tone);
  const VoiceId loop = audio_->play(clip, 0.8f, true);
  const VoiceId muted = audio_->play(clip, 1.f, true);
  // Mute changes the level and not the state, so this voice must still count as playing below.
  // Unmuted, it alone would add an RMS of about 11585, far outside the tolerance of 800 around the
  // expected 9268.
  audio_->setMute(muted, true);
  const uint64_t start = audio_->framesMixed();
  const uint32_t giveUp = SDL_GetTicks() + 20000;
  // Half a second of output is five rounds of the 0.1 s clip, so a voice that failed to loop would
  // have ended by now.
  while (audio_->framesMixed() < start + audio_->outputRate() / 2 && SDL_GetTicks() < giveUp)
    SDL_Delay(1);
  EXPECT_TRUE(audio_->isPlaying(loop));
  EXPECT_TRUE(audio_->isPlaying(muted));
  audio_->stop(loop);
  audio_->stop(muted);
  EXPECT_FALSE(audio_->exists(loop));
  const int rate = audio_->outputRate();
  // Taken after both stops, so the extra 0.3 s should be silent. The file still holds everything
  // since the device opened, including the loops.
  const std::vector<int16_t> out = runFor(0.3);
  const auto [first, last] = loudSpan(out, rate);
  ASSERT_NE(first, SIZE_MAX);
  // Slightly under the half second waited for, to allow for the 10 ms windows and for the start of
  // the voice.
  EXPECT_GE(double(last - first) / rate, 0.45);
  // After the stop the rest of the output is silence.
  EXPECT_LT(rms(out, out.size() - rate / 10, rate / 10), 50.0);
  // A muted loop adds nothing: the level is that of one voice at 0.8.
  EXPECT_NEAR(rms(out, first + rate / 10, rate / 10), 0.8 * 0.5 * 32767 / std::sqrt(2.0), 800.0);
}

TEST_F(MixerOnDisk, LoadsEveryGameSoundOnTheLoaderThread) {
  const std::filesystem::path dir = std::filesystem::path(GAME_CONTENT_DIR) / "sounds";
  if (!std::filesystem::is_directory(dir))
    GTEST_SKIP() << "no " << dir << " (run tools/make_sounds)";
  std::vector<std::pair<ClipId, std::filesystem::path>> clips;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string ext = e.path().extension().string();
    if (ext != ".wav" && ext != ".ogg") continue;
    // The id is valid at once, before the sound is decoded, so the whole folder can be queued
    // without waiting.
    const ClipId clip = audio_->loadClipAsync(e.path().string());
    ASSERT_TRUE(clip.valid()) << e.path();
    clips.emplace_back(clip, e.path());
  }
  // Waits for the queued decodes; the lengths compared below come from the decoded clips and are
  // held against what the file probe reports.
  audio_->finishLoads();
  for (const auto& [clip, path] : clips) {
    EXPECT_FALSE(audio_->clipLoading(clip));
    EXPECT_EQ(audio_->clipName(clip), path.stem().string());
    const auto info = probeAudioFile(path.string());
    ASSERT_TRUE(info);
    EXPECT_NEAR(audio_->clipLength(clip), info->lengthSeconds, 0.01) << path;
  }
  EXPECT_GT(clips.size(), 0u);
}

TEST_F(MixerOnDisk, AVoiceOfAClipStillDecodingStartsWhenTheDecodeLands) {
  const std::string tone = scratchPath("mixer_async.wav");
  writeToneWav(tone, 0.3, 440.0);
  EXPECT_FALSE(audio_->loadClipAsync(scratchPath("no-such-sound.wav")).valid());
  const ClipId clip = audio_->loadClipAsync(tone);
  ASSERT_TRUE(clip.valid());
  const VoiceId v = audio_->playOneShot(clip, 1.f);  // most likely before the decode landed
  ASSERT_TRUE(v.valid());
  EXPECT_TRUE(audio_->exists(v));
  const int rate = audio_->outputRate();
  // 0.8 s leaves room for the decode before the 0.3 s tone. The checks measure from the first loud
  // window, so a late start does not matter, but a start partway into the clip would make the tone
  // too short.
  const std::vector<int16_t> out = runFor(0.8);
  const auto [first, last] = loudSpan(out, rate);
  ASSERT_NE(first, SIZE_MAX) << "the output is silent";
  EXPECT_NEAR(double(last - first) / rate, 0.3, 0.03);
  EXPECT_NEAR(frequency(out, first, last, rate), 440.0, 15.0);
}

TEST_F(MixerOnDisk, WaitingVoicesKeepWhatWasDoneToThemMeanwhile) {
  const std::string tone = scratchPath("mixer_waiting.wav");
  writeToneWav(tone, 0.4, 330.0);
  // The calls below may run before or after the decode lands. The expected results are the same
  // either way, so the test does not depend on the timing.
  const ClipId clip = audio_->loadClipAsync(tone);
  const VoiceId stopped = audio_->play(clip, 1.f, true);
  const VoiceId paused = audio_->play(clip, 1.f, true);
  const VoiceId quiet = audio_->play(clip, 1.f, true);
  const VoiceId muted = audio_->play(clip, 1.f, true);
  audio_->stop(stopped);
  audio_->pause(paused);
  audio_->setVolume(quiet, 0.5f);
  audio_->setMute(muted, true);
  // A stopped voice is gone at once, even if its clip has not been decoded yet.
  EXPECT_FALSE(audio_->exists(stopped));
  // From here on the clip is decoded, so the states show what the waiting voices took over when
  // they started.
  audio_->finishLoads();
  EXPECT_TRUE(audio_->isPaused(paused));
  EXPECT_TRUE(audio_->isPlaying(quiet));
  EXPECT_TRUE(audio_->isPlaying(muted));
  const int rate = audio_->outputRate();
  const std::vector<int16_t> out = runFor(0.5);
  // The level check after this starts 50 ms past the first loud window, clear of the onset. Half
  // volume should give about 5792; one more voice at full volume would add about 11585.
  const auto [first, last] = loudSpan(out, rate);
  ASSERT_NE(first, SIZE_MAX) << "the output is silent";
  // One voice at half volume: the stopped, paused and muted ones add nothing.
  EXPECT_NEAR(rms(out, first + rate / 20, rate / 10), 0.5 * 0.5 * 32767 / std::sqrt(2.0), 800.0);
}

TEST_F(MixerOnDisk, AFailedDecodeEndsItsVoicesAndAnUnloadDuringOneIsSafe) {
  const std::string junk = scratchPath("mixer_async_junk.ogg");
  { std::ofstream(junk) << "OggS and then nothing a decoder wants"; }
  const ClipId bad = audio_->loadClipAsync(junk);
  ASSERT_TRUE(bad.valid());  // the file exists; what it holds shows on the loader
  const VoiceId v = audio_->play(bad);
  const std::string tone = scratchPath("mixer_async_unload.wav");
  writeToneWav(tone, 2.0, 220.0);
  const ClipId dropped = audio_->loadClipAsync(tone);
  // The clip is unloaded right after this, most likely with its decode unfinished. The voice must
  // end with the unload and not wait for the loader.
  const VoiceId gone = audio_->play(dropped);
  audio_->unloadClip(dropped);
  EXPECT_FALSE(audio_->exists(gone));
  audio_->finishLoads();
  EXPECT_FALSE(audio_->clipLoading(bad));
  EXPECT_FALSE(audio_->exists(v));
  // Once the decode has failed, the id that was valid at first no longer plays, just like that of
  // the unloaded clip.
  EXPECT_FALSE(audio_->play(bad).valid());
  EXPECT_FALSE(audio_->play(dropped).valid());
  // Decodes still queued when the back-end goes are dropped with it.
  for (int i = 0; i < 8; ++i) audio_->loadClipAsync(tone);
}
