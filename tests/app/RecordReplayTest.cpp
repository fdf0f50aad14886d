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

namespace {
// Moves with the first finger's drag and wanders by the engine's random numbers, so the final
// state depends on the input, the time steps and the seed.
struct Wanderer : engine::Component {
  void update() override {
    auto& e = engine::Engine::get();
    auto& input = e.service<engine::input::Input>();
    glm::vec3 p = transform().position();
    for (auto& t : input.touches()) p.x += t.deltaPosition.x * 0.01f;
    p.z += e.random().range(0.f, 1.f) * e.time().deltaTime();
    transform().setPosition(p);
  }
};

RunOptions options(const std::string& dir) {
  RunOptions o;
  o.headless = true;
  o.frames = 240;
  o.scene = "Wander";
  o.saveDir = dir;
  o.seed = 1234;
  return o;
}

void prepare(GameApp& app) {
  app.onEngineReady = [](engine::Engine& e) {
    e.types().component<Wanderer>("Wanderer");
    e.scenes().registerScene(
        "Wander", [](engine::Scene& s) { s.createObject("Walker").addComponent<Wanderer>(); });
  };
}
}  // namespace

TEST(RecordReplayTest, AReplayReproducesTheRecordedRun) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   ("replay-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = (dir / "run.jsonl").string();
  uint64_t recorded = 0;
  {
    auto o = options(dir.string());
    o.record = file;
    GameApp app(o);
    prepare(app);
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
  std::set<uint64_t> hashes;
  for (uint64_t seed : {1u, 2u, 3u}) {
    auto o = options(dir.string());
    o.seed = seed;
    GameApp app(o);
    prepare(app);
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
  o.seconds = 5;
  o.seed = 7;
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

TEST(RecordReplayTest, AMalformedRecordingIsRefusedWithItsLine) {
  const auto file =
      std::filesystem::path(GAME_BINARY_DIR) / ("bad-run-" + std::to_string(::getpid()) + ".jsonl");
  {
    std::ofstream(file) << R"({"version": 2, "seed": 1, "scene": "Home"})"
                        << "\n"
                        << R"({"dt": "fast", "events": []})"
                        << "\n";
  }
  RunRecording rec;
  std::string err;
  EXPECT_FALSE(RunRecording::load(file.string(), rec, &err));
  EXPECT_NE(err.find(":2: field \"dt\""), std::string::npos) << err;
}

// A recording of an older format (or none stated) is refused on its first line, saying why.
TEST(RecordReplayTest, ARecordingOfAnotherFormatIsRefusedWithItsVersion) {
  struct Case {
    const char* header;
    const char* expected;
  };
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
