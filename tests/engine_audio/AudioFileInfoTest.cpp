/*
 * Checks that probeAudioFile gets length, rate and channels from sound files, and gives a readable
 * reason when it cannot. Files are written to scratch paths, then cut short or filled with junk as
 * the case needs; the last test goes through the game's own sounds.
 */
#include "engine/audio/AudioFileInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestSounds.h"

using namespace engine::audio;

TEST(AudioFileInfo, ReadsLengthOfWavFiles) {
  const std::string path = scratchPath("tone_info.wav");
  writeToneWav(path, 0.5, 440.0, 22050, 2);
  std::string why;
  auto info = probeAudioFile(path, &why);
  ASSERT_TRUE(info) << why;
  // Half a second at 22050 Hz is 11025 frames. Counting the samples of both channels as frames
  // would give 1 s instead.
  EXPECT_NEAR(info->lengthSeconds, 0.5, 1e-3);
  EXPECT_EQ(info->sampleRate, 22050);
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(clipNameFromPath(path), "tone_info");
}

TEST(AudioFileInfo, TruncatedDataCountsOnlyWhatIsThere) {
  const std::string path = scratchPath("tone_cut.wav");
  writeToneWav(path, 1.0, 440.0);
  // The first 44 bytes are the WAV header, which still announces a full second. The 44100 data
  // bytes left are 22050 two-byte samples.
  std::filesystem::resize_file(path, 44 + 44100);  // half a second of 16-bit mono left
  auto info = probeAudioFile(path);
  ASSERT_TRUE(info);
  EXPECT_NEAR(info->lengthSeconds, 0.5, 1e-3);
}

TEST(AudioFileInfo, MissingOrBrokenFilesGiveAReason) {
  // The inner braces close the stream, so the text is on disk before the file is probed.
  const std::string junk = scratchPath("junk.wav");
  { std::ofstream(junk) << "this is not audio"; }
  const std::string fakeOgg = scratchPath("fake.ogg");
  { std::ofstream(fakeOgg) << "OggS but nothing more"; }
  struct Case {
    std::string path;
    const char* reason;
  };
  // "OggS" is the mark that opens an Ogg page, so the third file is taken for Ogg and must fail
  // later, with a different reason than plain junk.
  const Case cases[] = {{scratchPath("nothing-here.wav"), "not found"},
                        {junk, "neither WAV nor Ogg"},
                        {fakeOgg, "Ogg Vorbis"}};
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(probeAudioFile(c.path, &why)) << c.path;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
  }
}

TEST(AudioFileInfo, GameSoundsInContentAreReadable) {
  const std::filesystem::path dir = std::filesystem::path(GAME_CONTENT_DIR) / "sounds";
  if (!std::filesystem::is_directory(dir))
    GTEST_SKIP() << "no " << dir << " (run tools/make_sounds)";
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string ext = e.path().extension().string();
    if (ext != ".wav" && ext != ".ogg") continue;
    std::string why;
    auto info = probeAudioFile(e.path().string(), &why);
    ASSERT_TRUE(info) << e.path() << ": " << why;
    EXPECT_GT(info->lengthSeconds, 0.01) << e.path();
    ++n;
  }
  // A folder that exists but holds no sounds fails, while a missing folder skips the test.
  EXPECT_GT(n, 0);
}
