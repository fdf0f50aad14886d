#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// An on/off switch: a click flips it; `graphic` (the check mark) is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  void reflect(FieldIO& io) override;
  void awake() override;

  bool isOn() const { return isOn_; }
  // Sets the value; listeners hear of a change unless notify is false.
  void setIsOn(bool on, bool notify = true);

  void onPointerClick(PointerEventData& e) override;

 private:
  void showGraphic();
  bool isOn_ = true;
};

}  // namespace engine::ui
