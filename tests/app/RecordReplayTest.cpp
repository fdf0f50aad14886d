/*
 * Runs a small scene in the real game, records it, replays it and compares state hashes; other
 * tests feed damaged or outdated recordings to the loader and check the error text. options()
 * gives the common run settings and prepare() hooks the scene into the app, so each GameApp here
 * that runs needs prepare() before run(). A test picks its mode by setting record or replay on the
 * options before it builds the app. Two runs with equal hashes count as the same run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/GameApp.h"
#include "game/RunRecording.h"

namespace {
// Moves with the first finger's drag and wanders by the engine's random numbers, so the final
// state depends on the input, the time steps and the seed.
struct Wanderer : engine::Component {
  // A drag of 300 pixels moves it about 3 units along x. Each update draws exactly one random
  // number for z, so 240 frames draw 240 numbers, the count the seed test looks for in the
  // summary.
  void update() override {
    auto& e = engine::Engine::get();
    auto& input = e.service<engine::input::Input>();
    glm::vec3 p = transform().position();
    for (auto& t : input.touches()) p.x += t.deltaPosition.x * 0.01f;
    p.z += e.random().range(0.f, 1.f) * e.time().deltaTime();
    transform().setPosition(p);
  }
};

// The 240 frames and the seed 1234 are repeated in the expected texts and counts of the tests
// below; change them together.
RunOptions options(const std::string& dir) {
  RunOptions o;
  o.headless = true;
  o.frames = 240;
  o.scene = "Wander";
  o.saveDir = dir;
  o.seed = 1234;
  return o;
}

// Sets a hook that the app calls once its engine exists, so it must be in place before run(). The
// scene name has to match the one in options().
void prepare(GameApp& app) {
  app.onEngineReady = [](engine::Engine& e) {
    e.types().component<Wanderer>("Wanderer");
    e.scenes().registerScene(
        "Wander", [](engine::Scene& s) { s.createObject("Walker").addComponent<Wanderer>(); });
  };
}
}  // namespace

// Three runs share seed and frame count: one scripted and recorded, one replayed from the file,
// one with no input. The first two must agree and the third must differ, or equal hashes would
// prove nothing about the input.
TEST(RecordReplayTest, AReplayReproducesTheRecordedRun) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   ("replay-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = (dir / "run.jsonl").string();
  uint64_t recorded = 0;
  {
    // The block destroys the recording app before the replay opens its file.
    auto o = options(dir.string());
    o.record = file;
    GameApp app(o);
    prepare(app);
    // The finger goes down at x = 100, moves to 100 + 3 * frame (133 at frame 11, 397 at frame 99)
    // and lifts at 400.
    app.script = [](long long frame, engine::input::Input& in) {
      if (frame == 10) in.push(engine::input::InputEvent::touchDown(0, {100, 800}));
      if (frame > 10 && frame < 100)
        in.push(engine::input::InputEvent::touchMove(0, {100.f + float(frame) * 3.f, 800}));
      if (frame == 100) in.push(engine::input::InputEvent::touchUp(0, {400, 800}));
    };
    ASSERT_EQ(app.run(), 0);
    recorded = app.stateHash();
  }
  uint64_t replayed = 0, unscripted = 0;
  {
    auto o = options(dir.string());
    // No script is set on this app, so the touches can come from the recording only.
    o.replay = file;
    GameApp app(o);
    prepare(app);
    ASSERT_EQ(app.run(), 0);
    replayed = app.stateHash();
  }
  {
    GameApp app(options(dir.string()));
    prepare(app);
    ASSERT_EQ(app.run(), 0);
    unscripted = app.stateHash();
  }
  EXPECT_EQ(recorded, replayed);
  EXPECT_NE(recorded, unscripted);  // the input mattered
}

// What is random in a run follows the seed; the summary says how many numbers were drawn.
TEST(RecordReplayTest, TheSeedChangesWhatIsRandom) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   ("seed-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // A set drops duplicates, so three entries at the end mean that each seed led to its own final
  // state.
  std::set<uint64_t> hashes;
  for (uint64_t seed : {1u, 2u, 3u}) {
    auto o = options(dir.string());
    o.seed = seed;
    GameApp app(o);
    prepare(app);
    // Capture starts just before run() because the summary is printed during it.
    testing::internal::CaptureStdout();
    ASSERT_EQ(app.run(), 0);
    const std::string summary = testing::internal::GetCapturedStdout();
    EXPECT_NE(summary.find("seed " + std::to_string(seed) + " (240 random numbers drawn)"),
              std::string::npos)
        << summary;
    hashes.insert(app.stateHash());
  }
  EXPECT_EQ(hashes.size(), 3u);
}

TEST(RecordReplayTest, AReplaySaysWhichOptionsItDoesNotFollow) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   ("replay-notes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = (dir / "run.jsonl").string();
  {
    auto o = options(dir.string());
    o.record = file;
    GameApp app(o);
    prepare(app);
    ASSERT_EQ(app.run(), 0);
  }
  auto o = options(dir.string());
  o.replay = file;
  // The length and seed asked for here contradict the recording on purpose: the replay must keep
  // the recorded 240 frames and seed 1234, and say so on stderr.
  o.seconds = 5;
  o.seed = 7;
  // Set by hand, since these options are built in code and no command line is parsed.
  o.seedGiven = true;
  GameApp app(o);
  prepare(app);
  testing::internal::CaptureStderr();
  ASSERT_EQ(app.run(), 0);
  const std::string notes = testing::internal::GetCapturedStderr();
  EXPECT_NE(
      notes.find("--replay plays all 240 recorded frames; --frames and --seconds are ignored"),
      std::string::npos)
      << notes;
  EXPECT_NE(notes.find("--replay uses the recording's seed 1234; --seed is ignored"),
            std::string::npos)
      << notes;
  EXPECT_EQ(app.engine().time().frameCount(), 240);
  EXPECT_EQ(app.engine().random().seed(), 1234u);
}

// The header is valid and promises one frame, so a case that uses it fails for its step lines or
// their number. The other cases carry a damaged header of their own.
TEST(RecordReplayTest, AMalformedRecordingIsRefusedWithItsLineAndField) {
  const std::string header =
      R"({"version": 2, "seed": 1, "scene": "Home", "content": "0123456789abcdef", "frames": 1})";
  const struct {
    const char* what;
    std::string text;
    std::string expected;
  } cases[] = {
      {"a step that is text", header + "\n" + R"({"dt": "fast", "events": []})",
       ":2: field \"dt\""},
      {"a number no double holds", header + "\n" + R"({"dt": 1e999, "events": []})",
       ":2: field \"dt\": bad JSON"},
      {"an event position no float holds",
       header + "\n" +
           R"({"dt": 0.01, "events": [{"k": 0, "f": 0, "b": 0, "key": 0, "n": 0, "x": 1e300, "y": 0, "t": 0}]})",
       ":2: field \"events[0]\": malformed event"},
      {"a finger number out of range",
       header + "\n" +
           R"({"dt": 0.01, "events": [{"k": 0, "f": 99999999999, "b": 0, "key": 0, "n": 0, "x": 1, "y": 0, "t": 0}]})",
       ":2: field \"events[0]\": malformed event"},
      {"events nested 100,000 deep",
       header + "\n" + R"({"dt": 0.01, "events": )" + std::string(100000, '[') +
           std::string(100000, ']') + "}",
       "nest deeper than 256 levels"},
      {"a scene given as a path",
       R"({"version": 2, "seed": 1, "scene": "../assets/config", "content": "x", "frames": 0})",
       ":1: field \"scene\": \"../assets/config\" is not a scene name"},
      {"no content fingerprint", R"({"version": 2, "seed": 1, "scene": "Home", "frames": 0})",
       ":1: field \"content\""},
      {"fewer frames than the header says", header, "the header says 1 frames but the file has 0"},
      {"more frames than the header says",
       header + "\n" + R"({"dt": 0.01, "events": []})" + "\n" + R"({"dt": 0.01, "events": []})",
       "the header says 1 frames but the file has 2"},
  };
  const auto file =
      std::filesystem::path(GAME_BINARY_DIR) / ("bad-run-" + std::to_string(::getpid()) + ".jsonl");
  for (const auto& c : cases) {
    // Opening the stream truncates the file, so nothing of the previous case remains, and it is
    // closed again before load() reads it.
    std::ofstream(file) << c.text << "\n";
    RunRecording rec;
    std::string err;
    EXPECT_FALSE(RunRecording::load(file.string(), rec, &err)) << c.what;
    // rfind with position 0 matches at the start only: the message must begin with the file's
    // path.
    EXPECT_EQ(err.rfind(file.string(), 0), 0u) << c.what << ": " << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << ": " << err;
  }
  std::filesystem::remove(file);
  RunRecording rec;
  std::string err;
  // A folder can exist and still not be readable as a file, so it has a message of its own.
  EXPECT_FALSE(RunRecording::load(GAME_BINARY_DIR, rec, &err));
  EXPECT_NE(err.find("is a folder, not a recording"), std::string::npos) << err;
}

TEST(RecordReplayTest, AReplayOnOtherContentIsRefused) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   ("replay-content-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto content = dir / "content";
  std::filesystem::create_directories(content / "scenes");
  // The run plays the scene registered in code, not this one. Changing this file is still enough
  // to refuse the replay, so the check covers content beyond the scene played.
  std::ofstream(content / "scenes" / "Home.json") << R"({"objects": []})";
  const auto file = (dir / "run.jsonl").string();
  {
    auto o = options(dir.string());
    o.contentDir = content.string();
    o.record = file;
    o.frames = 30;
    GameApp app(o);
    prepare(app);
    ASSERT_EQ(app.run(), 0);
  }
  // Builds a new app for each call and returns its exit code: 0 when the replay ran, 1 when it was
  // refused.
  const auto replay = [&] {
    auto o = options(dir.string());
    o.contentDir = content.string();
    o.replay = file;
    GameApp app(o);
    prepare(app);
    return app.run();
  };
  // The replay must work on unchanged content first, so that the later refusal is due to the edit
  // alone.
  EXPECT_EQ(replay(), 0);
  // One content file changes: the recording no longer describes this game.
  std::ofstream(content / "scenes" / "Home.json") << R"({"objects": [{"name": "New"}]})";
  testing::internal::CaptureStderr();
  EXPECT_EQ(replay(), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("was recorded with other content"), std::string::npos) << said;
  std::filesystem::remove_all(dir);
}

// A recording of an older format (or none stated) is refused on its first line, saying why.
TEST(RecordReplayTest, ARecordingOfAnotherFormatIsRefusedWithItsVersion) {
  struct Case {
    const char* header;
    const char* expected;
  };
  // A header with no version counts as format 1. The text "2" is refused for its type, not read as
  // format 2.
  const Case cases[] = {
      {R"({"seed": 1, "scene": "Home"})", "recording is of format 1, this build replays format 2"},
      {R"({"version": 1, "seed": 1, "scene": "Home"})", "recording is of format 1"},
      {R"({"version": 3, "seed": 1, "scene": "Home"})", "recording is of format 3"},
      {R"({"version": "2", "seed": 1, "scene": "Home"})", "field \"version\": expected a whole"},
  };
  const auto file =
      std::filesystem::path(GAME_BINARY_DIR) / ("old-run-" + std::to_string(::getpid()) + ".jsonl");
  for (const Case& c : cases) {
    std::ofstream(file) << c.header << "\n"
                        << R"({"dt": 0.016, "events": []})"
                        << "\n";
    RunRecording rec;
    std::string err;
    EXPECT_FALSE(RunRecording::load(file.string(), rec, &err)) << c.header;
    EXPECT_NE(err.find(":1: field \"version\""), std::string::npos) << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
  }
  std::filesystem::remove(file);
}
