/*
 * Switches the game's time scale and bends audio pitch with it. start() records the pitched
 * sources and their pitch at that moment, then applies the configured mode; ApplyMode() works from
 * the recorded pitch, so repeated toggling does not drift. Sources created after start() keep
 * their own pitch.
 */
#include "fx/SC_SlowMotionEffect.h"

#include "engine/audio_scene/IPitchedAudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"

void SC_SlowMotionEffect::reflect(engine::FieldIO& io) {
  engine::field(io, "slowMotionTimeScale", slowMotionTimeScale);
  engine::field(io, "slowMotionEnabled", slowMotionEnabled);
}

void SC_SlowMotionEffect::start() {
  sources_.clear();
  for (auto* s : engine::Engine::get().findObjectsOfType<engine::IPitchedAudioSource>())
    if (auto* c = dynamic_cast<engine::Component*>(s)) sources_.push_back({c->ref(), s->pitch()});
  ApplyMode();
}

void SC_SlowMotionEffect::update() {
  if (engine::Engine::get().service<engine::input::Input>().keyPressed(engine::input::Key::Q))
    ToggleSlowMotion();
}

void SC_SlowMotionEffect::ToggleSlowMotion() {
  slowMotionEnabled = !slowMotionEnabled;
  ApplyMode();
}

void SC_SlowMotionEffect::ApplyMode() {
  auto& time = engine::Engine::get().time();
  time.setTimeScale(slowMotionEnabled ? slowMotionTimeScale : 1.f);
  // Read back from the clock, so pitch follows the scale it reports. A source recorded at 1.2
  // plays at 0.6 under a scale of 0.5.
  const float scale = time.timeScale();
  for (auto& s : sources_)
    if (auto* source = dynamic_cast<engine::IPitchedAudioSource*>(s.component.get()))
      source->setPitch(s.pitch * scale);
}
