#include "engine/haptics/ControllerHaptics.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/haptics/RumblePresets.h"

using namespace engine::haptics;
using engine::feedback::HapticType;

namespace {

// A game controller that SDL makes in software; its rumble calls land here.
struct VirtualPad {
  struct Call {
    Uint16 low, high;
  };
  std::vector<Call> calls;
  int index = -1;
  VirtualPad() {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "Test Pad";
    d.userdata = this;
    d.Rumble = [](void* self, Uint16 low, Uint16 high) {
      static_cast<VirtualPad*>(self)->calls.push_back({low, high});
      return 0;
    };
    index = SDL_JoystickAttachVirtualEx(&d);
  }
  ~VirtualPad() {
    unplug();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void unplug() {
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    index = -1;
    SDL_GameControllerUpdate();
  }
};

// The log lines written while it lives.
struct LogLines {
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink =
      std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
  LogLines() { spdlog::default_logger()->sinks().push_back(sink); }
  ~LogLines() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
  }
  std::vector<std::string> lines() { return sink->last_formatted(); }
};

Uint16 motor(float strength) { return Uint16(std::lround(strength * 0xFFFF)); }

}  // namespace

TEST(HapticPresets, EveryPresetRumblesButNoneAndHeavierImpactsPushTheBigMotorHarder) {
  for (int t = 0; t < int(HapticType::None); ++t) {
    const auto name = engine::feedback::hapticTypeName(HapticType(t));
    const auto r = rumbleFor(name);
    ASSERT_TRUE(r) << name;
    EXPECT_GT(std::max(r->low, r->high), 0.f) << name;
    EXPECT_GE(r->milliseconds, 15) << name;
    EXPECT_LE(r->milliseconds, 400) << name;
  }
  EXPECT_FALSE(rumbleFor("None"));
  EXPECT_FALSE(rumbleFor("Wobble"));
  EXPECT_LT(rumbleFor("LightImpact")->low, rumbleFor("MediumImpact")->low);
  EXPECT_LT(rumbleFor("MediumImpact")->low, rumbleFor("HeavyImpact")->low);
  EXPECT_GT(rumbleFor("RigidImpact")->high, rumbleFor("SoftImpact")->high);
  EXPECT_LT(rumbleFor("Selection")->milliseconds, rumbleFor("Failure")->milliseconds);
}

TEST(ControllerHaptics, PresetsRumbleTheConnectedController) {
  VirtualPad pad;
  ASSERT_GE(pad.index, 0) << SDL_GetError();
  ControllerHaptics haptics;
  ASSERT_TRUE(haptics.hasController());
  EXPECT_EQ(haptics.controllerName(), "Test Pad");
  const char* presets[] = {"HeavyImpact", "Selection", "None", "Wobble", "Success"};
  for (const char* p : presets) haptics.play(p);
  ASSERT_EQ(pad.calls.size(), 3u);
  const char* played[] = {"HeavyImpact", "Selection", "Success"};
  for (size_t i = 0; i < 3; ++i) {
    const auto r = rumbleFor(played[i]);
    EXPECT_EQ(pad.calls[i].low, motor(r->low)) << played[i];
    EXPECT_EQ(pad.calls[i].high, motor(r->high)) << played[i];
  }
  EXPECT_EQ(haptics.rumblesPlayed(), 3);
}

TEST(ControllerHaptics, WithoutAControllerAPlayIsANoOpLoggedOnce) {
  LogLines log;
  ControllerHaptics haptics;
  if (haptics.hasController()) GTEST_SKIP() << "a real game controller is connected";
  haptics.play("MediumImpact");
  haptics.play("HeavyImpact");
  EXPECT_EQ(haptics.rumblesPlayed(), 0);
  int said = 0;
  for (auto& l : log.lines()) said += l.find("no game controller connected") != l.npos;
  EXPECT_EQ(said, 1);
}

TEST(ControllerHaptics, AnUnpluggedControllerIsLetGo) {
  VirtualPad pad;
  ASSERT_GE(pad.index, 0) << SDL_GetError();
  LogLines log;
  ControllerHaptics haptics;
  haptics.play("LightImpact");
  ASSERT_EQ(pad.calls.size(), 1u);
  pad.unplug();
  haptics.play("LightImpact");
  EXPECT_EQ(pad.calls.size(), 1u);
  EXPECT_FALSE(haptics.hasController());
  int said = 0;
  for (auto& l : log.lines()) said += l.find("no game controller connected") != l.npos;
  EXPECT_EQ(said, 1);
}
