/*
 * Adds or removes a tap-to-play listener, doing nothing when the item is ungated or has no
 * channel.
 */
#include "track/TapToPlayGate.h"

void TapToPlayGate::reflect(engine::FieldIO& io, std::string_view channelKey) {
  engine::field(io, "stallBeforeIngame", stallBeforeIngame);
  engine::field(io, channelKey, _OnTapToPlayEvent);
}

void TapToPlayGate::listen(const void* key, std::function<void()> startMotion) const {
  if (stallBeforeIngame && _OnTapToPlayEvent)
    _OnTapToPlayEvent->AddListener(key, std::move(startMotion));
}

// Tests the same condition as listen, so stallBeforeIngame must not change in between or the
// listener stays registered.
void TapToPlayGate::unlisten(const void* key) const {
  if (stallBeforeIngame && _OnTapToPlayEvent) _OnTapToPlayEvent->RemoveListener(key);
}
