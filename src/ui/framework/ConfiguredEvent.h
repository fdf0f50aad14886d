#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Event.h"

class GameEvent;

namespace engine {
class GameObject;
}

namespace OrbitEngine::UI {

// What one configured call does to its object.
enum class EventAction {
  SetActive,    // switch the object on or off (`value`)
  Raise,        // raise `channel` (the object is not used)
  PlayForward,  // the object's tween player
  PlayBackward,
  Show,  // the object's UIElement
  Close,
};

// One call set up in content: an action on an object, named by a scene reference or by a path
// below the event's owner ("" is the owner itself).
//   {"action": "SetActive", "path": "Glow", "value": false}
//   {"action": "Raise", "channel": {"asset": "OnPanelClosed"}}
struct ConfiguredCall {
  EventAction action = EventAction::SetActive;
  engine::Ref<engine::GameObject> object;
  std::string path;
  bool value = true;
  std::shared_ptr<GameEvent> channel;
  void reflect(engine::FieldIO& io);
};

// An event whose calls are set up in content, plus listeners added by code. Invoking runs the
// configured calls in order, then the listeners in the order they were added. Copies take the
// configured calls only: listeners stay with the event they were added to.
//   "onPlayEvent": {"calls": [{"action": "PlayForward", "path": "Shine"}]}
class ConfiguredEvent {
 public:
  std::vector<ConfiguredCall> calls;

  ConfiguredEvent() = default;
  ConfiguredEvent(const ConfiguredEvent& o) : calls(o.calls) {}
  ConfiguredEvent& operator=(const ConfiguredEvent& o) {
    if (this != &o) calls = o.calls;
    return *this;
  }

  void reflect(engine::FieldIO& io);

  int AddListener(std::function<void()> fn) { return listeners_.addListener(std::move(fn)); }
  void RemoveListener(int id) { listeners_.removeListener(id); }
  void RemoveAllListeners() { listeners_.removeAllListeners(); }
  size_t ListenerCount() const { return listeners_.listenerCount(); }

  // `owner` is where call paths start; calls without an object of their own are skipped
  // when it is none.
  void Invoke(engine::GameObject* owner = nullptr) const;

 private:
  engine::ui::Event<> listeners_;
};

}  // namespace OrbitEngine::UI

template <>
struct engine::EnumNames<OrbitEngine::UI::EventAction> {
  static constexpr std::string_view names[] = {"SetActive",    "Raise", "PlayForward",
                                               "PlayBackward", "Show",  "Close"};
};
