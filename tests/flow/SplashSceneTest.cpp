/*
 * Runs the splash scene's start step for all four pairs of its enableDebug field and the verbose
 * hold, and checks that the engine's switch and spdlog's level agree.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "engine/core/DebugLogging.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "flow/SplashScene.h"

// The splash scene's start decides whether the run writes debug lines; --verbose holds them on.
TEST(SplashSceneTest, ItsStartSwitchesDebugLinesUnlessVerboseHoldsThemOn) {
  struct Case {
    bool enableDebug;
    bool verbose;
    bool debugLines;
  };
  const Case cases[] = {
      {true, false, true}, {false, false, false}, {false, true, true}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "enableDebug " << c.enableDebug << ", verbose " << c.verbose);
    engine::Engine e;
    engine::DebugLogging::of(e).setHeldOn(c.verbose);
    auto& splash = e.scenes().activeScene()->createObject("Splash").addComponent<SplashScene>();
    // Set before the first step, because start is when it is read.
    splash.enableDebug = c.enableDebug;
    e.step(1.f / 60);
    EXPECT_EQ(engine::DebugLogging::of(e).enabled(), c.debugLines);
    EXPECT_EQ(spdlog::should_log(spdlog::level::debug), c.debugLines);
    EXPECT_TRUE(spdlog::should_log(spdlog::level::warn));
  }
  // The level is shared by the whole process, so later tests would inherit the last case's debug
  // output.
  spdlog::set_level(spdlog::level::info);
}
