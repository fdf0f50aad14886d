#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "messaging/GameEvent.h"

// Keeps chosen objects hidden until the player taps to play.
class ObjectsCover : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> obj;
  std::shared_ptr<GameEvent> onTapToPlay;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  void OnTapToPlay();

 private:
  void show(bool on);
};
