#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A developer toggle: the keyboard key Q (read from the engine's input) switches the whole game
// between slow motion and normal speed, bending the pitch of every audio source found at start
// to match.
class SC_SlowMotionEffect : public engine::Component {
 public:
  float slowMotionTimeScale = 0.5f;
  bool slowMotionEnabled = false;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void update() override;

  void ToggleSlowMotion();
  // Sets the time scale and the sources' pitch for the current mode.
  void ApplyMode();

 private:
  struct Source {
    engine::Ref<engine::Component> component;  // implements IPitchedAudioSource
    float pitch = 1.f;
  };
  std::vector<Source> sources_;
};
