#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

// An event name with its attribution token.
struct AdJustEvent {
  std::string eventName;
  std::string token;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "eventName", eventName);
    engine::field(io, "token", token);
  }
};

// The attribution list (persistent; the most recently created one is the instance): event names
// and tokens configured on the scene object, held for the attribution service. The game sends
// none of them.
class ZUMAdjust : public engine::Component {
 public:
  static ZUMAdjust* Instance();
  std::vector<AdJustEvent> AdjustEvents;

  // The token configured for an event name; empty when there is none.
  std::string TokenOf(const std::string& eventName) const;

  void reflect(engine::FieldIO& io) override { engine::field(io, "AdjustEvents", AdjustEvents); }
  void awake() override;
  void onDestroy() override;
};
