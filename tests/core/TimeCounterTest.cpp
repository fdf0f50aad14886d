/*
 * Tests the network time sequence against an HTTP server in the same process, then the JSON form
 * of TimeModule and the object helpers. The server answers on its own thread, while coroutines
 * move on only when a test steps engine frames, so waiting for an answer means stepping. The
 * server's status and body are plain fields without a lock, to be changed only while no request is
 * under way.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

#include "core/GameObjectExtensions.h"
#include "core/TimeCounter.h"
#include "core/TimeModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace Runner::Core;
using namespace std::chrono;

namespace {
// A local time service: answers with whatever the test sets.
struct TimeServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // The key must keep this spelling: a later test sends "CurrentTime" and expects it to be turned
  // down.
  std::string body = R"({"CuurentTime": 86400.5})";
  int status = 200;
  TimeServer() {
    server.set_tcp_nodelay(true);
    server.Get("/TimeAPI/GetCurrentTime", [this](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    });
    // Binding before the thread starts means the port is known at once, and a port picked by the
    // system keeps parallel runs from colliding.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~TimeServer() {
    // stop makes listen_after_bind return, so join can finish; destroying a thread that is still
    // joinable would end the process.
    server.stop();
    thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

// Steps frames until the sequence ends (the request itself runs on a worker).
void stepUntilDone(engine::Engine& e, const engine::CoroutineHandle& h) {
  // The cap turns a sequence that never ends into a failed check instead of a hang.
  for (int i = 0; i < 200000 && h.isRunning(); ++i) e.step(0.02f);
}
}  // namespace

TEST(TimeCounterTest, DeviceClockUntilANetworkTimeIsTaken) {
  engine::Engine e;
  const auto fixed = system_clock::time_point(seconds(1'700'000'000));
  TimeCounter::deviceClock() = [&] { return fixed; };
  TimeServer server;
  auto* tc = TimeCounter::Instance();
  tc->timeServiceUrl = server.url();
  system_clock::time_point now;
  EXPECT_FALSE(tc->GetCurrentTime(now));
  EXPECT_EQ(now, fixed);
  auto h = tc->startCoroutine(tc->TryGetRealTime());
  stepUntilDone(e, h);
  ASSERT_TRUE(tc->getRealTime);
  // 50 frames of 0.02 s, so 86400.5 should have grown to 86401.5. The tolerance of 0.05 leaves
  // room for about two frames.
  e.run(1.f, 0.02f);  // a second of frames after the network time was taken
  EXPECT_TRUE(tc->GetCurrentTime(now));
  EXPECT_NEAR(duration<double>(now.time_since_epoch()).count(), 86401.5, 0.05);
}

TEST(TimeCounterTest, BadAnswersKeepTheDeviceClockAndRetry) {
  engine::Engine e;
  TimeServer server;
  auto* tc = TimeCounter::Instance();
  tc->timeServiceUrl = server.url();
  for (auto [status, body] : std::vector<std::pair<int, std::string>>{
           {500, "oops"}, {200, "garbage"}, {200, R"({"CurrentTime": 5})"}}) {
    server.status = status;
    server.body = body;
    int answers = 0;
    // A coroutine lambda reaches its captures through the lambda object, so seq needs a name and
    // must outlive the run.
    auto seq = [&]() -> engine::Coroutine {
      Ultis::TimeServiceSettings service{server.url(), milliseconds(500)};
      std::function<void(const std::string&, const std::string&)> onAnswer =
          [&](const std::string&, const std::string&) { ++answers; };
      co_await TimeExtension::GetNetTime(service, onAnswer);
    };
    auto h = tc->startCoroutine(seq());
    stepUntilDone(e, h);
    // One call is expected for the 500 and for the garbage too, so a bad answer is not signalled
    // by a missing callback.
    EXPECT_EQ(answers, 1);
  }
  // The server still gives the last bad answer, valid JSON with the wrong key.
  auto h = tc->startCoroutine(tc->TryGetRealTime());
  for (int i = 0; i < 1000; ++i) e.step(0.02f);  // 20 s: three failed attempts
  EXPECT_TRUE(h.isRunning());
  EXPECT_FALSE(tc->getRealTime);
  // Ends the retrying sequence while the server it talks to still exists.
  e.coroutines().stopAll();
}

TEST(TimeModuleTest, RoundTripsAndRejectsGarbage) {
  TimeModule t{system_clock::time_point(milliseconds(1'766'462'706'123))};
  auto j = t.toJson();
  EXPECT_EQ(j["time"], "2025-12-23T04:05:06.123Z");
  auto back = TimeModule::fromJson(j);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->time, t.time);
  // The last entry has the right shape but names 30 February, so the date itself has to be
  // checked.
  for (auto bad : {R"({"time": "yesterday"})", R"({"time": 5})", R"([])",
                   R"({"time": "2025-02-30T00:00:00.000Z"})"})
    EXPECT_FALSE(TimeModule::fromJson(nlohmann::json::parse(bad))) << bad;
}

TEST(GameObjectExtensionsTest, LayersComponentsAndChildren) {
  engine::Engine e;
  auto& root = e.scenes().activeScene()->createObject("Preview");
  auto& a = e.scenes().activeScene()->createObject("A", &root.transform());
  e.scenes().activeScene()->createObject("B", &a.transform());
  Ultis::SetLayerRecursively(root, 12);
  // B is two levels below root, which shows that the layer goes beyond direct children.
  EXPECT_EQ(a.transform().child(0).gameObject().layer(), 12);
  auto& t1 = Ultis::GetOrAddComponent<TimeCounter>(root);
  EXPECT_EQ(&Ultis::GetOrAddComponent<TimeCounter>(root), &t1);
  Ultis::DestroyAllChildren(root);
  // A frame passes before the count, so the children need not be gone the moment
  // DestroyAllChildren returns.
  e.step(0.02f);
  EXPECT_EQ(root.transform().childCount(), 0u);
}
