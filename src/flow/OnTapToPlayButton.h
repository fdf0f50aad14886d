#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/PointerEvents.h"
#include "messaging/GameEvent.h"

namespace engine::input {
class Input;
}

// The full-screen tap area of the home screen: the first finger down starts the run.
class OnTapToPlayButton : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  std::shared_ptr<GameEvent> onTapToPlay;

  void onPointerDown(engine::ui::PointerEventData& e) override;
  void awake() override;
  // On a desktop, Space taps too.
  void update() override;
  void reflect(engine::FieldIO& io) override { engine::field(io, "onTapToPlay", onTapToPlay); }

 private:
  void tap();
  const engine::input::Input* input_ = nullptr;  // the engine's, looked up once
};
