#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "messaging/Channels.h"
#include "ui/framework/ConfiguredEvent.h"

class BossContainer;

// What a boss's attack event does besides landing the blow, set up in content: raise a text
// channel (the boss container's animAttackBoss shakes the camera and plays the attack effect),
// then run configured calls.
//   {"channel": {"asset": "Attack boss"}, "text": "Hand", "calls": [...]}
struct BossEventAction {
  std::shared_ptr<StringGameEvent> channel;
  std::string text;
  OrbitEngine::UI::ConfiguredEvent calls;

  void reflect(engine::FieldIO& io);
  void Invoke(engine::GameObject* owner) const;
};

// One named attack of the boss's clips and its action.
struct AnimationEventsTriggerState {
  std::string state;
  BossEventAction action;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "state", state);
    engine::field(io, "action", action);
  }
};

// On the boss's model, beside its Animator: the events of the boss's clips. The roar and the
// landing shake the cameras, an attack's event ("Hand", "Foot") lands the blow, the dying clip
// kneels and then removes the boss. Each goes to the boss container above the model.
class BossAnimationEventsTriggerer : public engine::Component,
                                     public engine::animation::AnimationEventHandlers {
 public:
  std::vector<AnimationEventsTriggerState> states;

  void reflect(engine::FieldIO& io) override { engine::field(io, "states", states); }
  void awake() override;

  void OnBossRoaring();
  void OnBossLanded();
  void OnBossKneeled();
  void OnTurtleBossCompletelyDied();
  // A blow of the named attack lands (unless the hero is armoured or the boss is dead).
  void OnEventStringState(std::string_view _anim);

 private:
  BossContainer* container();
  engine::Ref<BossContainer> container_;
};
