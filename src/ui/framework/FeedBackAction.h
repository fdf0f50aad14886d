#pragma once
#include "core/timeline/TimeControlBehavior.h"
#include "engine/core/Reflect.h"
#include "ui/framework/ConfiguredEvent.h"

namespace OrbitEngine::UI {

// A pair of configured events: one for "play", one for "stop" (a glow on, a glow off).
//   {"type": "FeedBackAction", "onPlayEvent": {"calls": [{"action": "SetActive", "path": "Glow"}]}}
class FeedBackAction : public OrbitEngine::Timer::TimeControlBehavior {
 public:
  ConfiguredEvent onPlayEvent;
  ConfiguredEvent onStopEvent;

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "onPlayEvent", onPlayEvent);
    engine::field(io, "onStopEvent", onStopEvent);
  }
  void Play() { onPlayEvent.Invoke(&gameObject()); }
  void Stop() { onStopEvent.Invoke(&gameObject()); }
};

}  // namespace OrbitEngine::UI
