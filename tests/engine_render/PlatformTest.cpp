/*
 * Covers frame pacing, display detection and the translation of SDL events into input. Pacing runs
 * on a fake clock that moves only when the test or the pacer advances it, so the timings are
 * repeatable. The display checks are pure functions over strings. The event test needs the real
 * window from the fixture: it pushes events into SDL's queue, pumps them, and begins an input
 * frame before looking at the result.
 */
#include <SDL2/SDL.h>

#include <vector>

#include "GlFixture.h"
#include "engine/platform/DisplayCheck.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePacer.h"

using namespace engine::platform;
using engine::input::Input;
using engine::input::Key;
using engine::input::TouchPhase;

namespace {

// Records each sleep request, so tests can check how the pacer waited as well as how long.
class FakeClock : public Clock {
 public:
  double t = 100.0;
  std::vector<double> sleeps;
  double now() const override { return t; }
  void sleepFor(double s) override {
    sleeps.push_back(s);
    t += s + 0.0002;  // sleeping wakes a little late
  }
  // A small step forward, so that a loop polling now() reaches its deadline.
  void relax() override { t += 0.00001; }
};

}  // namespace

TEST(FramePacer, PacesEvenFramesSleepingMostOfTheWait) {
  FakeClock clock;
  FramePacer pacer(clock, 60.0);
  EXPECT_EQ(pacer.pace(), 0.0);  // the first call only starts the schedule
  const double period = 1.0 / 60.0;
  for (int frame = 0; frame < 10; ++frame) {
    clock.t += 0.005;  // the frame's work
    const double dt = pacer.pace();
    EXPECT_NEAR(dt, period, 0.0001) << frame;
  }
  ASSERT_EQ(clock.sleeps.size(), 10u);
  // The pacer asks to sleep until about 1 ms before the deadline and polls for the rest, which
  // absorbs the late wake-up. With 5 ms of work that is 16.67 - 5 - 1 = 10.67 ms.
  for (double s : clock.sleeps) EXPECT_NEAR(s, period - 0.005 - 0.001, 0.0005);
}

TEST(FramePacer, ALongFrameRestartsTheScheduleInsteadOfBursting) {
  FakeClock clock;
  FramePacer pacer(clock, 60.0);
  pacer.pace();
  clock.t += 0.1;  // a hitch of six frames
  // The deadline has already passed, so there is no wait and the whole 0.1 s is reported.
  EXPECT_NEAR(pacer.pace(), 0.1, 1e-9);
  clock.t += 0.002;
  EXPECT_NEAR(pacer.pace(), 1.0 / 60.0, 0.0001);  // a full frame again, not a catch-up
}

TEST(FramePacer, DisabledOnlyMeasures) {
  FakeClock clock;
  FramePacer pacer(clock, 60.0);
  pacer.setEnabled(false);
  pacer.pace();
  clock.t += 0.004;
  EXPECT_NEAR(pacer.pace(), 0.004, 1e-9);
  EXPECT_TRUE(clock.sleeps.empty());
  // Vsync replaces the pacer's own waiting only if it is on and the refresh rate fits the target;
  // a rate of 0 does not.
  EXPECT_TRUE(FramePacer::vsyncPaces(true, 60, 60.0));
  EXPECT_FALSE(FramePacer::vsyncPaces(true, 144, 60.0));
  EXPECT_FALSE(FramePacer::vsyncPaces(false, 60, 60.0));
  EXPECT_FALSE(FramePacer::vsyncPaces(true, 0, 60.0));
}

// One frame in flight: the wait for the GPU comes first and its time is part of the frame.
TEST(FramePacer, WaitsForTheFrameBeforeSleepingTheRestOfIt) {
  FakeClock clock;
  FramePacer pacer(clock, 60.0);
  std::vector<double> waitsAt;
  pacer.setFrameWait([&] {
    waitsAt.push_back(clock.t);
    clock.t += 0.006;  // the GPU finishes the frame
  });
  pacer.pace();
  const double period = 1.0 / 60.0;
  for (int frame = 0; frame < 5; ++frame) {
    clock.t += 0.004;
    EXPECT_NEAR(pacer.pace(), period, 0.0001) << frame;
  }
  // The callback also runs in the first call, which does not sleep: six waits but five sleeps.
  EXPECT_EQ(waitsAt.size(), 6u);
  ASSERT_EQ(clock.sleeps.size(), 5u);
  // The 6 ms wait is taken off the sleep: 16.67 - 4 - 6 - 1 = 5.67 ms. Sleeping first would have
  // asked for 11.67 ms.
  for (double s : clock.sleeps) EXPECT_NEAR(s, period - 0.004 - 0.006 - 0.001, 0.0005);
}

TEST(DisplayCheck, AnEnvironmentWithoutADisplayIsToldBeforeSdlProbes) {
  struct Case {
    const char* driver;
    const char* display;
    const char* wayland;
    bool named;
  };
  // Null, empty and blank values all count as unset; one real value among the three is enough.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, false},
      {"", "", "", false},
      {" ", nullptr, "", false},
      {nullptr, ":0", nullptr, true},
      {nullptr, nullptr, "wayland-0", true},
      {"offscreen", nullptr, nullptr, true},
      {"kmsdrm", "", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(namesADisplay(c.driver, c.display, c.wayland), c.named)
        << (c.driver ? c.driver : "null") << " / " << (c.display ? c.display : "null") << " / "
        << (c.wayland ? c.wayland : "null");
}

TEST(DisplayCheck, OffscreenCountsAsNoDisplayOnlyWhenNotAskedFor) {
  struct Case {
    const char* current;
    const char* requested;
    bool noDisplay;
  };
  // The request may be a comma-separated list and is compared without regard to case. Asking for
  // x11 and ending up offscreen still means there is no display.
  const Case cases[] = {
      {"offscreen", nullptr, true},
      {"offscreen", "", true},
      {"offscreen", "offscreen", false},
      {"offscreen", "OFFSCREEN", false},
      {"offscreen", "x11,offscreen", false},
      {"offscreen", "x11", true},
      {"x11", nullptr, false},
      {"wayland", "wayland", false},
      {nullptr, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isUnrequestedOffscreen(c.current, c.requested), c.noDisplay)
        << (c.current ? c.current : "null") << " / " << (c.requested ? c.requested : "null");
  EXPECT_NE(noDisplayMessage().find("--headless"), std::string::npos);
}

class EventPumpTest : public GlFixture {};

TEST_F(EventPumpTest, SdlEventsBecomeInputAndSignals) {
  // Asked for offscreen explicitly: that is not "no display".
  EXPECT_FALSE(runningWithoutDisplay());

  Input input;
  EventPump pump(*window_, input);
  pump.pump();  // drain what the window creation queued

  // SDL_PushEvent returns 1 only if the event was queued; 0 means that a filter dropped it.
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = 1234;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  push(e);
  // SDL_Event is a union, so it is cleared before reuse to keep finger data out of the key event.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  push(e);
  PumpResult r = pump.pump();
  // Pumped events become visible to readers only in the next input frame, so this call must follow
  // pump().
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  // SDL's finger id 1234 is replaced by a small one starting at 0. The position is scaled from
  // 0..1 to window pixels, here (135, 120), with y still counted from the top.
  EXPECT_EQ(input.touches()[0].fingerId, 0);
  EXPECT_FLOAT_EQ(input.touches()[0].position.x, kWidth * 0.5f);
  EXPECT_FLOAT_EQ(input.touches()[0].position.y, kHeight * 0.25f);
  EXPECT_TRUE(input.backPressed());
  EXPECT_TRUE(r.signals.empty());

  e = {};
  e.type = SDL_FINGERMOTION;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = 1234;
  e.tfinger.x = 0.6f;
  e.tfinger.y = 0.25f;
  push(e);
  pump.pump();
  input.beginFrame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_NEAR(input.touches()[0].deltaPosition.x, kWidth * 0.1f, 1e-3f);

  // Losing focus raises the signal (once) and cancels the held finger.
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(window_->sdlWindow());
  push(e);
  push(e);
  e = {};
  e.type = SDL_QUIT;
  push(e);
  r = pump.pump();
  input.beginFrame();
  EXPECT_EQ(r.signals, (std::vector<AppSignal>{AppSignal::FocusLost, AppSignal::Quit}));
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
  // No key-up event was pushed: losing focus also releases the keys that were held.
  EXPECT_TRUE(input.keyReleased(Key::Escape));
}
