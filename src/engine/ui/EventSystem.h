#pragma once
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTree.h"

namespace engine::input {
class Input;
}

namespace engine::ui {

enum class PointerAction { Down, Move, Up, Cancel };

// One pointer happening, in window pixels (top-left origin, y down).
struct PointerInput {
  PointerAction action = PointerAction::Move;
  int fingerId = 0;
  glm::vec2 position{0.f};
};

// Turns pointer input into UI events. Pointer input is queued (pointerDown / pointerMove /
// pointerUp / pointerCancel, or read from an input::Input each frame) and processed at the
// start of the frame, before any update, so gameplay can ask isPointerOverUI in its update.
//
// A press goes to the top-most raycast target's first ancestor (itself included) with a
// pointer-down handler (else a click handler); the release goes to the same object, and a
// click follows when the pointer is released over an object whose click handler is that same
// object. Moving a pressed pointer by dragThreshold window pixels starts a drag on the first
// drag handler above the pressed target; a drag taken by another object cancels the click.
class EventSystem : public Component {
 public:
  float dragThreshold = 10.f;  // window pixels

  void reflect(FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // The first active event system of the current engine; none when there is none.
  static EventSystem* current();

  void pointerDown(int fingerId, glm::vec2 windowPos) {
    feed({PointerAction::Down, fingerId, windowPos});
  }
  void pointerMove(int fingerId, glm::vec2 windowPos) {
    feed({PointerAction::Move, fingerId, windowPos});
  }
  void pointerUp(int fingerId, glm::vec2 windowPos) {
    feed({PointerAction::Up, fingerId, windowPos});
  }
  void pointerCancel(int fingerId) { feed({PointerAction::Cancel, fingerId, {}}); }
  void feed(const PointerInput& in) { queue_.push_back(in); }

  // Reads the frame's touches of this input at the start of every frame (the input must have
  // begun its frame first: register its BeginFrame hook before the first EventSystem wakes).
  void setInput(const engine::input::Input* input) { input_ = input; }
  // Queues the touches of the input's current frame.
  void readTouches(const engine::input::Input& input);

  // Handles the queued input now (the frame loop calls it at BeginFrame).
  void processPending();

  // Whether the pointer's last known position is over a raycast target. A lifted finger is
  // remembered until the next frame's input is processed.
  bool isPointerOverUI(int fingerId = 0) const;
  bool isPointOverUI(glm::vec2 windowPos) const;
  std::vector<RaycastHit> raycastAll(glm::vec2 windowPos) const;

  bool isPointerDown(int fingerId) const;
  bool isDragging(int fingerId) const;
  GameObject* pressedObject(int fingerId) const;

 private:
  struct Pointer {
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool lifted = false;  // forget at the next processing pass
    glm::vec2 window{0.f}, pressWindow{0.f};
    Ref<Canvas> canvas;  // the canvas pressed in: positions are in its design space
    Ref<GameObject> press, drag;
    PointerEventData data;
  };
  void handle(const PointerInput& in);
  void down(Pointer& p, int finger, glm::vec2 window);
  void move(Pointer& p, glm::vec2 window);
  void up(Pointer& p, glm::vec2 window, bool cancelled);
  glm::vec2 toDesign(const Pointer& p, glm::vec2 window) const;
  void cancelAll();

  std::vector<PointerInput> queue_, batch_;  // kept, so a frame allocates nothing
  mutable std::vector<Canvas*> roots_;
  std::map<int, Pointer> pointers_;
  const engine::input::Input* input_ = nullptr;
  int hook_ = 0;
};

// EventSystem::current()->isPointerOverUI(fingerId), false without an event system.
bool isPointerOverUI(int fingerId = 0);

}  // namespace engine::ui
