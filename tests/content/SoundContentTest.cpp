// The shipped sound catalogue names every sound the game plays, each one exists as a generated
// file, and no two files sound alike.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "ContentTestSupport.h"
#include "SoundFingerprint.h"
#include "audio/SoundManager.h"
#include "audio/SoundNames.h"
#include "core/SaveGame.h"
#include "engine/core/Content.h"
#include "engine/core/Scene.h"
#include "engine/storage/SaveDatabase.h"

using namespace content_test;

namespace {

std::filesystem::path soundsFolder() { return contentRoot() / "sounds"; }

// The catalogue as the game reads it: the template instantiated into a scene.
struct ShippedCatalogue : ::testing::Test {
  ShippedContent content;
  SoundManager* manager = nullptr;
  void SetUp() override {
    // An in-memory save keeps these tests off the disk and away from any player's file.
    Runner::Core::SaveGame::Open(engine::SaveDatabase::openInMemory());
    // A fatal failure in SetUp makes googletest skip the test body, so the tests may use manager
    // without checking it again.
    ASSERT_TRUE(content.mountErrors.empty()) << joined(content.mountErrors);
    auto tpl = content.engine.assets().findTemplate("Sound Manager");
    ASSERT_TRUE(tpl);
    manager = engine::instantiate(*tpl).getComponent<SoundManager>();
    ASSERT_NE(manager, nullptr);
  }
  // The pointer leads into manager->sounds and holds only while that vector is unchanged. The
  // first match wins, and null means there is no such record.
  const Sound* record(std::string_view name) const {
    for (auto& s : manager->sounds)
      if (s.name == name) return &s;
    return nullptr;
  }
};

}  // namespace

// Checks both directions. Record names are unique and each name in SoundNames::all has a record,
// so equal sizes at the end leave no room for a record the code doesn't name, as long as
// SoundNames::all repeats nothing.
TEST_F(ShippedCatalogue, NamesEverySoundOnceWithAFileAndTheRightLoopFlag) {
  std::set<std::string> seen;
  for (auto& s : manager->sounds) EXPECT_TRUE(seen.insert(s.name).second) << "twice: " << s.name;
  const std::set<std::string_view> music = {"background_music_1", "background_music_4",
                                            "background_music_6", "boss_music",
                                            "tortoiseshell_fly",  "princess_soundtrack"};
  for (std::string_view name : SoundNames::all) {
    const Sound* s = record(name);
    ASSERT_NE(s, nullptr) << "the catalogue has no \"" << name << "\"";
    const bool wav = std::filesystem::exists(soundsFolder() / (s->audioClip + ".wav"));
    const bool ogg = std::filesystem::exists(soundsFolder() / (s->audioClip + ".ogg"));
    EXPECT_TRUE(wav || ogg) << name << ": no file " << s->audioClip;
    EXPECT_GT(s->volume, 0.f) << name;
    EXPECT_LE(s->volume, 1.f) << name;
    // Looping and being music are separate questions: the two flag sounds must loop, yet the next
    // check still wants them as effects.
    const bool loops = music.count(name) || name == "flag_raise" || name == "flag_ui_accelerator";
    EXPECT_EQ(s->loop, loops) << name;
    // Together with the wav || ogg check, this means an effect needs a WAV and must have no Ogg,
    // while a piece of music needs its Ogg.
    EXPECT_EQ(ogg, music.count(name) == 1) << name << ": music is Ogg Vorbis, effects WAV";
  }
  EXPECT_EQ(manager->sounds.size(), SoundNames::all.size());
  ASSERT_TRUE(manager->musicSource && manager->effectSource);
  EXPECT_NE(manager->musicSource.get(), manager->effectSource.get());
}

// Each unordered pair is compared once, so 10 files would take 45 comparisons. One distance
// reaching its threshold is enough: clips of 1.0 s and 1.3 s pass on length alone, at a ratio of
// 1.3.
TEST(SoundFiles, EveryTwoSoundsCanBeToldApart) {
  // Apart when the lengths differ by a quarter, or the loudness over time differs, or the
  // spectrograms do (other notes, other timbre). Three footsteps made of one noise with three
  // nearby filters scored 0.01-0.03 on the spectrogram and 0.03-0.06 on loudness.
  constexpr double kLength = 1.25, kEnvelope = 0.15, kSpectrogram = 0.15;
  std::map<std::string, sound_test::Fingerprint> prints;
  for (const auto& e : std::filesystem::directory_iterator(soundsFolder())) {
    const auto ext = e.path().extension();
    if (ext != ".wav" && ext != ".ogg") continue;
    const auto pcm = sound_test::decode(e.path());
    ASSERT_TRUE(pcm) << "cannot decode " << e.path();
    ASSERT_GT(pcm->samples.size(), 0u) << e.path();
    // Keyed by the name without extension, so x.wav and x.ogg would share one entry and the size
    // check below counts names, not files.
    prints[e.path().stem().string()] = sound_test::fingerprint(*pcm);
  }
  EXPECT_EQ(prints.size(), SoundNames::all.size());
  for (auto a = prints.begin(); a != prints.end(); ++a) {
    // The envelope is already scaled to a loudest point of 1, so this peak stays at 0 only for a
    // file whose samples are all zero.
    double peak = 0.0;
    for (double v : a->second.envelope) peak = std::max(peak, v);
    EXPECT_GT(peak, 0.0) << a->first << " is silent";
    for (auto b = std::next(a); b != prints.end(); ++b) {
      const auto d = sound_test::compare(a->second, b->second);
      EXPECT_TRUE(d.lengthRatio >= kLength || d.envelope >= kEnvelope ||
                  d.spectrogram >= kSpectrogram)
          << a->first << " and " << b->first << " sound alike (length x" << d.lengthRatio
          << ", loudness " << d.envelope << ", spectrogram " << d.spectrogram << ")";
    }
  }
}

TEST(SoundFiles, TheSpokenLinesAreSpeech) {
  // espeak-ng's lines: voiced sound with its energy where speech has it (300 Hz - 3 kHz), and
  // long enough to carry the words.
  for (const char* name : {"cool", "great", "excellent", "perfect", "double_kill", "triple_kill"}) {
    const auto pcm = sound_test::decode(soundsFolder() / (std::string(name) + ".wav"));
    ASSERT_TRUE(pcm) << name;
    const auto fp = sound_test::fingerprint(*pcm);
    EXPECT_GT(fp.seconds, 0.25) << name;
    // Adds up each band over all slices, so the share below is for the whole clip and pauses
    // between words weigh little.
    std::array<double, sound_test::Fingerprint::kBands> sum{};
    for (auto& s : fp.slices)
      for (int i = 0; i < sound_test::Fingerprint::kBands; ++i) sum[i] += s[i];
    double speech = 0.0, all = 0.0;
    for (int i = 0; i < sound_test::Fingerprint::kBands; ++i) {
      // The middle of band i on the log scale that fingerprint uses. Band 0 sits near 63 Hz; bands
      // 16 (about 323 Hz) to 37 (about 2743 Hz) count as speech. If the scale in fingerprint
      // changes, this line must change with it.
      const double hz = 60.0 * std::pow(8000.0 / 60.0, (i + 0.5) / sound_test::Fingerprint::kBands);
      all += sum[i];
      if (hz >= 300 && hz <= 3000) speech += sum[i];
    }
    // A clip with no energy in the bands gives 0/0, which is NaN, and that fails the comparison
    // too.
    EXPECT_GT(speech / all, 0.5) << name;
  }
}

TEST(SoundFiles, TheSoundScriptMakesExactlyTheseFiles) {
  // The shell returns non-zero when either tool is missing, and the test is then skipped, not
  // failed.
  if (std::system("command -v sox >/dev/null && command -v espeak-ng >/dev/null") != 0)
    GTEST_SKIP() << "sox or espeak-ng is not installed (scripts/setup installs them)";
  const auto out = std::filesystem::path(GAME_BINARY_DIR) / "test-output" /
                   ("made-sounds-" + std::to_string(::getpid()));
  // Whatever an earlier process with the same id left here would be counted as made by the script.
  std::filesystem::remove_all(out);
  const auto script = contentRoot().parent_path() / "tools" / "make_sounds";
  ASSERT_EQ(std::system(("'" + script.string() + "' '" + out.string() + "' >/dev/null").c_str()),
            0);
  auto bytes = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(f)), {});
  };
  size_t made = 0;
  for (const auto& e : std::filesystem::directory_iterator(out)) {
    ++made;
    const auto shipped = soundsFolder() / e.path().filename();
    ASSERT_TRUE(std::filesystem::exists(shipped)) << "not shipped: " << e.path().filename();
    // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not the bytes.
    EXPECT_TRUE(bytes(e.path()) == bytes(shipped))
        << e.path().filename() << " differs from what tools/make_sounds makes";
  }
  // Each made file has been found among the shipped ones, so equal counts also show that nothing
  // is shipped which the script doesn't make. Every entry of the folder counts here, whatever its
  // extension.
  const auto shipped = std::distance(std::filesystem::directory_iterator(soundsFolder()),
                                     std::filesystem::directory_iterator());
  EXPECT_EQ(made, size_t(shipped));
  std::filesystem::remove_all(out);
}
