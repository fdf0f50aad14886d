#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "messaging/GameEvent.h"

namespace engine {
class Engine;
}

namespace Runner::Core::UI {

class IMenuBox;

// Opens a box when its channel is raised ("Show daily box", "Show spin box", "Show shop box",
// "Show settings box", "Show rate box"): the home screen's buttons and the shop's gift and
// spin cells raise them. It sits on the box's root, which stays active while the box's panel
// is closed, and listens from creation to destruction.
//   {"type": "MenuBoxOpener", "showEvent": {"asset": "Show daily box"}, "box": {"object": "Panel"}}
class MenuBoxOpener : public engine::Component {
 public:
  std::shared_ptr<GameEvent> showEvent;
  engine::Ref<engine::GameObject> box;  // the object of the box's component

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onDestroy() override;
  void Open();
  IMenuBox* Box() const;
};

// Raises the show channel of a box by its channel's name; false when there is no such channel.
bool OpenMenuBox(engine::Engine& engine, const std::string& channelName);

}  // namespace Runner::Core::UI
