#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEnums.h"

namespace engine::ui {

// Tints for the visual states; they multiply the target graphic's colour.
struct ColorBlock {
  glm::vec4 normalColor{1.f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.f;
  void reflect(FieldIO& io);
};

// Base of the pressable widgets: interactable flag (combined with every CanvasGroup above),
// visual state Normal / Pressed / Disabled and a colour tint on the target graphic (by default
// the graphic on the same object).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  SelectionTransition transition = SelectionTransition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  void reflect(FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void setInteractable(bool on);
  // The flag and every enabled CanvasGroup above (up to one that ignores its parents).
  bool isInteractable() const;
  SelectionState currentState() const { return state_; }
  bool isPressed() const { return pressCount_ > 0; }

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;

  // Raised when the visual state changes (a pressed button, a disabled one).
  Event<SelectionState> onStateChanged;

 protected:
  // Shows a state; the default applies the colour tint.
  virtual void doStateTransition(SelectionState state, bool instant);
  void evaluateState(bool instant);

 private:
  int pressCount_ = 0;
  SelectionState state_ = SelectionState::Normal;
  bool stateShown_ = false;
};

}  // namespace engine::ui
