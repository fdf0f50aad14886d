// Counts every heap allocation of the steady-state frames of the test level. This binary
// replaces the global operator new (the count is the one piece of process-wide state the
// language leaves no other home for); nothing else runs in it.

#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/GameApp.h"
#include "messaging/Channels.h"

namespace {
std::atomic<long long> g_allocations{0};
std::atomic<bool> g_trace{false};  // print where each allocation comes from (diagnosis)

void noteAllocation() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_trace.load(std::memory_order_relaxed)) {
    g_trace = false;  // backtrace itself must not recurse into the trace
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    std::fputs("----\n", stderr);
    g_trace = true;
  }
}
}  // namespace

// Our own pair: what operator new takes from malloc, operator delete gives back to free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  noteAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  noteAllocation();
  const std::size_t a = std::size_t(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
// The nothrow forms (the standard library's temporary buffers use them) must come from the same
// malloc, or a sanitizer sees its own new given back to our free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  noteAllocation();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
  return operator new(size, t);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// Notes the frames in which the hero meets something: those frames may start things.
struct MeetingProbe : engine::Component {
  std::vector<long long>* frames = nullptr;
  void onTriggerEnter(engine::Collider&) override { note(); }
  void onTriggerExit(engine::Collider&) override { note(); }
  void note() { frames->push_back(engine::Engine::get().time().frameCount()); }
};

}  // namespace

// Twelve seconds of the test level: half a second in the menu, a tap, then the bot's weave. Every
// frame is counted; a steady frame is one more than half a second away from the tap, from
// anything the hero met (a power gate starts its effects, for instance), from an end of the level
// and from a change of what the screens after it show.
TEST(FrameAllocations, SteadyFramesOfTheTestLevelAllocateNothing) {
  RunOptions o;
  o.headless = true;
  o.scene = "Test Level";
  o.saveDir = (std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
               ("frame-allocations-" + std::to_string(::getpid())))
                  .string();
  GameApp app(o);
  ASSERT_TRUE(app.setUp());
  auto& engine = app.engine();
  std::vector<long long> events;
  engine.findObject("Hero")->addComponent<MeetingProbe>().frames = &events;
  // The end of the level (a death on the weave, say) opens the screens after it, and those
  // show their controls by timed steps: a frame that raises the end or changes what a screen
  // shows is not steady either.
  auto endOfLevel = engine.assets().get<EndGameEventGameEvent>("End-game UI");
  endOfLevel->AddListener(&events, [&events, &engine](const EndGameEvent&) {
    events.push_back(engine.time().frameCount());
  });
  std::vector<engine::GameObject*> screens;
  for (const char* name : {"Box Pre End Game", "Box End Game", "Box Chest", "Box Reward"})
    if (auto* g = engine.findObject(name)) screens.push_back(g);
  const auto shownOnScreens = [&screens] {
    std::function<int(engine::Transform&)> count = [&count](engine::Transform& t) {
      int n = t.gameObject().activeInHierarchy() ? 1 : 0;
      for (auto& c : t.children()) n += count(c->transform());
      return n;
    };
    int n = 0;
    for (auto* g : screens) n += count(g->transform());
    return n;
  };
  int shown = shownOnScreens();
  auto& input = engine.service<engine::input::Input>();
  const glm::vec2 size{540.f, 960.f};

  constexpr int kFrames = 720, kTap = 30, kQuiet = 30;
  std::vector<long long> counts(kFrames, 0);
  const bool trace = std::getenv("FRAME_ALLOCATION_TRACE") != nullptr;
  for (int f = 0; f < kFrames; ++f) {
    using engine::input::InputEvent;
    const float x = size.x * (0.5f + 0.3f * std::sin(float(f) / 40.f));
    if (f == kTap) input.push(InputEvent::touchDown(5, size * 0.5f));
    if (f == kTap + 1) input.push(InputEvent::touchUp(5, size * 0.5f));
    if (f == kTap + 30) input.push(InputEvent::touchDown(6, {x, size.y * 0.75f}));
    if (f > kTap + 30) input.push(InputEvent::touchMove(6, {x, size.y * 0.75f}));
    if (trace && f >= kQuiet) {
      std::fprintf(stderr, "==== frame %d\n", f);
      g_trace = true;
    }
    const long long before = g_allocations.load();
    engine.step(1.f / 60.f);
    counts[size_t(f)] = g_allocations.load() - before;
    g_trace = false;
    if (const int now = shownOnScreens(); now != shown) {
      shown = now;
      events.push_back(engine.time().frameCount());
    }
  }

  const auto nearEvent = [&](int f) {
    if (f < kQuiet || (f >= kTap && f < kTap + 30 + kQuiet)) return true;
    for (long long e : events)
      if (f >= e - 1 && f < e + kQuiet) return true;
    return false;
  };
  int steady = 0;
  std::string allocating;
  for (int f = 0; f < kFrames; ++f) {
    if (nearEvent(f)) continue;
    ++steady;
    if (counts[size_t(f)] != 0)
      allocating += " " + std::to_string(f) + ":" + std::to_string(counts[size_t(f)]);
  }
  std::string met;
  for (long long e : events) met += " " + std::to_string(e);
  EXPECT_GE(steady, 300) << "too few steady frames to tell; the hero met things at frames" << met;
  EXPECT_TRUE(allocating.empty()) << "frames that allocated (frame:count):" << allocating
                                  << "\n(run with FRAME_ALLOCATION_TRACE=1 to see where from)";
  endOfLevel->RemoveListener(&events);
}
