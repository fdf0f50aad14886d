/*
 * Routes events from the boss's animation clips to the boss container. awake ties each event name
 * to a handler, and most of the work is then done by the container found above this object. An
 * attack event goes further: the container lands the blow, the matching configured action runs,
 * and a sound follows.
 */
#include "endgame/BossAnimationEventsTriggerer.h"

#include <spdlog/spdlog.h>

#include "audio/SoundManager.h"
#include "camera/CamerasController.h"
#include "endgame/BossContainer.h"
#include "player/PlayerController.h"

void BossEventAction::reflect(engine::FieldIO& io) {
  engine::field(io, "channel", channel);
  engine::field(io, "text", text);
  engine::field(io, "calls", calls);
}

void BossEventAction::Invoke(engine::GameObject* owner) const {
  // The channel is raised before the configured calls, so its listeners are told first; the owner
  // is passed on to the calls alone.
  if (channel) channel->Raise(text);
  calls.Invoke(owner);
}

void BossAnimationEventsTriggerer::awake() {
  using Arg = engine::animation::AnimationEventArg;
  // The strings must equal the event names set in the clips, as they are the only link between the
  // two.
  on("OnBossRoaring", [this](const Arg&) { OnBossRoaring(); });
  on("OnBossLanded", [this](const Arg&) { OnBossLanded(); });
  on("OnBossKneeled", [this](const Arg&) { OnBossKneeled(); });
  on("OnTurtleBossCompletelyDied", [this](const Arg&) { OnTurtleBossCompletelyDied(); });
  on("OnEventStringState", [this](const Arg& a) { OnEventStringState(a.text); });
}

BossContainer* BossAnimationEventsTriggerer::container() {
  // The lookup is done on first use and repeated as long as no container is held, so callers must
  // expect null.
  if (!container_)
    if (auto* c = gameObject().getComponentInParent<BossContainer>())
      container_ = c->ref<BossContainer>();
  return container_.get();
}

void BossAnimationEventsTriggerer::OnBossRoaring() {
  if (auto* cams = CamerasController::Instance()) cams->ShakeCameraBossRoaring();
}

void BossAnimationEventsTriggerer::OnBossLanded() {
  if (auto* c = container()) c->OnBossLandingFeedback();
}

void BossAnimationEventsTriggerer::OnBossKneeled() {
  if (auto* c = container()) c->OnTurtleBossKneeled();
}

void BossAnimationEventsTriggerer::OnTurtleBossCompletelyDied() {
  if (auto* c = container()) c->OnTurtleBossCompletelyDied();
}

void BossAnimationEventsTriggerer::OnEventStringState(std::string_view name) {
  auto* c = container();
  auto* pc = PlayerController::Instance();
  // An armoured hero (a perfect strike) takes no blow; the boss waits until it is hit.
  if (!c || c->IsDead() || (pc && pc->IsArmored())) return;
  // The blow lands before the name is looked up, so an unknown name still hurts the hero and
  // counts as a hit; it only lacks an action.
  c->OnHittedPlayer();
  bool known = false;
  for (const auto& s : states) {
    if (s.state != name) continue;
    s.action.Invoke(&gameObject());
    known = true;
    // With duplicate names in the list, only the first entry acts.
    break;
  }
  if (!known)
    spdlog::warn("boss animation event: no state \"{}\" on \"{}\"", name, gameObject().name());
  if (auto* sound = SoundManager::instance()) {
    // Every name other than "Hand" gets the hit sound, including one with no entry in states.
    if (name == "Hand")
      sound->PlayEffectBossSlam();
    else
      sound->PlayEffectBossHit();
  }
}
