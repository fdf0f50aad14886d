#pragma once
#include <functional>
#include <memory>

#include "engine/core/Reflect.h"
#include "messaging/GameEvent.h"

// The rule by which a moving track item waits for the level to start: gated (stallBeforeIngame)
// it starts when the player taps to play; otherwise at its first frame, as soon as the level is
// loaded. The item calls listen at creation (or when enabled) and unlisten at destruction (or
// when disabled); `key` identifies its listener.
struct TapToPlayGate {
  bool stallBeforeIngame = false;
  std::shared_ptr<GameEvent> _OnTapToPlayEvent;

  // "stallBeforeIngame" and `channelKey` (the tap-to-play channel).
  void reflect(engine::FieldIO& io, std::string_view channelKey = "_OnTapToPlayEvent");
  void listen(const void* key, std::function<void()> startMotion) const;
  void unlisten(const void* key) const;
  // Whether the item starts at its first frame.
  bool StartsAtFirstFrame() const { return !stallBeforeIngame; }
};
