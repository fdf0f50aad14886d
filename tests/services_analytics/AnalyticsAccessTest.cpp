#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "services/analytics/Analytics.h"

namespace {

struct Recorder : IAnalytics {
  std::vector<std::string> names;
  void LogEvent(const std::string& name, const AnalyticsParams&) override { names.push_back(name); }
};

}  // namespace

// Each game in the process logs to its own service; a game without one drops its events.
TEST(AnalyticsAccessTest, EachEngineLogsToItsOwnService) {
  auto a = std::make_unique<engine::Engine>();
  auto b = std::make_unique<engine::Engine>();
  auto recA = std::make_shared<Recorder>();
  auto recB = std::make_shared<Recorder>();
  {
    engine::Engine::Scope scope(*a);
    Analytics::Set(recA);
  }
  {
    engine::Engine::Scope scope(*b);
    EXPECT_EQ(Analytics::Get(), nullptr);
    Analytics::LogEvent("dropped");
    Analytics::Set(recB);
    Analytics::LogEvent("Level_1_win");
  }
  {
    engine::Engine::Scope scope(*a);
    EXPECT_EQ(Analytics::Get(), recA.get());
    Analytics::LogEvent("Level_1_lose");
  }
  EXPECT_EQ(recA->names, std::vector<std::string>{"Level_1_lose"});
  EXPECT_EQ(recB->names, std::vector<std::string>{"Level_1_win"});

  a.reset();  // the first game goes first; the second keeps its service
  {
    engine::Engine::Scope scope(*b);
    EXPECT_EQ(Analytics::Get(), recB.get());
  }
  b.reset();
  EXPECT_EQ(engine::Engine::current(), nullptr);
  Analytics::LogEvent("no engine runs");  // dropped, not a crash
  EXPECT_EQ(recB->names.size(), 1u);
}
