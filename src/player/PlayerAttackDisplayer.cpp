/*
 * Shows the hero's attack as a number on a label whose size and place follow the hero's scale, and
 * pops up "+N" texts for absorbed attack. The count, the size and the position each have a tween
 * of their own, and a new request kills the one before it on the same value. Showing and hiding
 * run through a separate tween player; while it plays, size changes only move the end value of its
 * scale animation.
 */
#include "player/PlayerAttackDisplayer.h"

#include <algorithm>

#include "engine/tween/scene/TweenSystem.h"
#include "player/PlayerController.h"

void PlayerAttackDisplayer::reflect(engine::FieldIO& io) {
  engine::field(io, "powerText", powerText);
  engine::field(io, "absorbedAttackText", absorbedAttackText);
  engine::field(io, "displayingHandler", displayingHandler);
  engine::field(io, "panelMinScale", panelMinScale);
  engine::field(io, "panelStandardScale", panelStandardScale);
  engine::field(io, "panelMaxScale", panelMaxScale);
  engine::field(io, "posAtMinScale", posAtMinScale);
  engine::field(io, "posAtStandardScale", posAtStandardScale);
  engine::field(io, "posAtMaxScale", posAtMaxScale);
  engine::field(io, "minScale", minScale);
  engine::field(io, "atkAtMinScale", atkAtMinScale);
  engine::field(io, "maxScale", maxScale);
  engine::field(io, "atkAtMaxScale", atkAtMaxScale);
  engine::field(io, "posLerpPos", posLerpPos);
}

// Finds the tween player on first need and caches it. Several methods call this, so listening_
// makes sure the arrival listeners are added once; otherwise each arrival would be handled
// repeatedly.
engine::tween::TweenPlayer* PlayerAttackDisplayer::handler() {
  if (!displayingHandler) {
    if (auto* p = getComponent<engine::tween::TweenPlayer>())
      displayingHandler = p->ref<engine::tween::TweenPlayer>();
  }
  auto* p = displayingHandler.get();
  if (p && !listening_) {
    listening_ = true;
    // The listeners belong to the player, which may outlive this component, so they test life
    // before using this.
    auto life = weak_from_this();
    p->onForwardArrived.addListener([this, life] {
      if (!life.expired()) OnTweenPlayerArrived();
    });
    p->onBackArrived.addListener([this, life] {
      if (life.expired()) return;
      // Arriving backward is the end of hiding: the object is switched off only now, so the
      // animation can be seen to its end.
      gameObject().setActive(false);
      OnTweenPlayerArrived();
    });
  }
  return p;
}

engine::tween::ScaleAnimation* PlayerAttackDisplayer::tweenTransformScale() {
  auto* p = handler();
  // Only the player's first animation is considered; when it isn't a scale animation the result is
  // null and UpdateScale leaves it alone.
  if (!p || p->animations.empty()) return nullptr;
  return dynamic_cast<engine::tween::ScaleAnimation*>(p->animations.front().animation.get());
}

// The label starts hidden, so this runs at its first showing.
void PlayerAttackDisplayer::awake() { handler(); }

void PlayerAttackDisplayer::start() { listenToPopUps(); }

void PlayerAttackDisplayer::listenToPopUps() {
  // A filled list means the pop-ups are already wired, so start and OnAbsorbingAttack can both
  // call this, in either order, without adding listeners twice.
  if (!absorbedAttackTextAnimator.empty()) return;
  for (auto& popupRef : absorbedAttackText) {
    auto* popup = popupRef.get();
    auto* player = popup ? popup->getComponent<engine::tween::TweenPlayer>() : nullptr;
    if (!player) {
      // An empty entry keeps both lists in step, since OnAbsorbingAttack reads them by the same
      // index.
      absorbedAttackTextAnimator.emplace_back();
      continue;
    }
    absorbedAttackTextAnimator.push_back(player->ref<engine::tween::TweenPlayer>());
    auto obj = popupRef;
    // Hiding the pop-up when its animation ends also makes it free for the next absorbed attack.
    player->onForwardArrived.addListener([obj] {
      if (auto* o = obj.get()) o->setActive(false);
    });
  }
}

void PlayerAttackDisplayer::onDestroy() {
  // The counter tween writes straight into a field of this object, so it must not run on after
  // destruction.
  counter_.kill();
  scaleTween_.kill();
  moveTween_.kill();
}

void PlayerAttackDisplayer::show(int value) {
  if (auto* t = powerText.get()) t->setText(std::to_string(value));
}

void PlayerAttackDisplayer::UpdatePlayerPowerInstantly(int value) {
  // A count still running would overwrite the new number at its next step.
  counter_.kill();
  currentDisplayPower_ = value;
  show(value);
}

void PlayerAttackDisplayer::UpdatePlayerPowerOverTime(int destination, float duration) {
  counter_.kill();
  auto life = weak_from_this();
  counter_ = engine::tween::tweens()
                 .to(&currentDisplayPower_, destination, duration)
                 .setEase(engine::tween::Ease::Linear)
                 .setTarget(life)
                 .onUpdate([this, life] {
                   if (!life.expired()) show(currentDisplayPower_);
                 });
}

// Tells how far the hero is between its smallest scale and 1, or between 1 and its largest. With
// limits 0.6 and 2, a scale of 0.8 gives 0.2 / 0.4 = 0.5 with large false, and 1.5 gives 0.5 with
// large true. A limit on the wrong side of 1 yields 1 and avoids dividing by zero.
float PlayerAttackDisplayer::sizeFraction(bool& large) const {
  auto* pc = PlayerController::Instance();
  const float c = pc ? pc->CurrentScale() : 1.f;
  const float heroMin = pc ? pc->minScale : 0.6f;
  const float heroMax = pc ? pc->maxScale : 2.f;
  large = c >= 1.f;
  if (large) return heroMax > 1.f ? std::clamp((c - 1.f) / (heroMax - 1.f), 0.f, 1.f) : 1.f;
  return heroMin < 1.f ? std::clamp((c - heroMin) / (1.f - heroMin), 0.f, 1.f) : 1.f;
}

// The two ranges meet at the standard size: a hero just under scale 1 has a fraction near 1 of the
// small range, and at 1 it has 0 of the large one, so the label doesn't jump.
float PlayerAttackDisplayer::TargetScale() const {
  bool large = false;
  const float t = sizeFraction(large);
  return large ? panelStandardScale + (panelMaxScale - panelStandardScale) * t
               : panelMinScale + (panelStandardScale - panelMinScale) * t;
}

glm::vec3 PlayerAttackDisplayer::TargetPosition() const {
  bool large = false;
  const float t = sizeFraction(large);
  return large ? posAtStandardScale + (posAtMaxScale - posAtStandardScale) * t
               : posAtMinScale + (posAtStandardScale - posAtMinScale) * t;
}

void PlayerAttackDisplayer::scaleTo(float s) {
  scaleTween_.kill();
  auto tr = gameObject().transformRef();
  scaleTween_ = engine::tween::tweens()
                    .to([tr] { return tr ? tr->localScale() : glm::vec3(1.f); },
                        [tr](glm::vec3 v) {
                          if (tr) tr->setLocalScale(v);
                        },
                        glm::vec3(s), 0.25f)
                    .setTarget(weak_from_this());
}

void PlayerAttackDisplayer::moveTo(const glm::vec3& p) {
  moveTween_.kill();
  auto tr = gameObject().transformRef();
  moveTween_ = engine::tween::tweens()
                   .to([tr] { return tr ? tr->localPosition() : glm::vec3(0.f); },
                       [tr](glm::vec3 v) {
                         if (tr) tr->setLocalPosition(v);
                       },
                       p, 0.25f)
                   .setTarget(weak_from_this());
}

void PlayerAttackDisplayer::UpdateScale() {
  const float s = TargetScale();
  // The show/hide animation ends on the label's size, wherever it is played from.
  if (auto* a = tweenTransformScale()) a->to = glm::vec3(s);
  // The player and scaleTween_ would both write the local scale, so during the animation the new
  // end value set above has to do.
  if (isTweenPlayerPlaying_) return;
  scaleTo(s);
}
void PlayerAttackDisplayer::UpdateHeight() { moveTo(TargetPosition()); }

void PlayerAttackDisplayer::UpdatePanelSizeAndPos() {
  UpdateScale();
  UpdateHeight();
}

// Ignores the hero's scale; a later UpdatePanelSizeAndPos brings the label back to the size that
// fits it.
void PlayerAttackDisplayer::SetPanelToMax() {
  scaleTo(panelMaxScale);
  moveTo(posAtMaxScale);
}

void PlayerAttackDisplayer::ToggleDisplaying(bool showing) {
  displaying_ = showing;
  auto* player = handler();
  if (!showing && !gameObject().activeSelf()) return;  // hidden already: nothing to play
  if (!player) {                                       // no animation: at once
    if (showing) UpdatePanelSizeAndPos();
    gameObject().setActive(showing);
    return;
  }
  // Set before UpdatePanelSizeAndPos is called, so that UpdateScale adjusts the animation's end
  // and starts no size tween against it.
  isTweenPlayerPlaying_ = true;
  if (showing) {
    scaleTween_.kill();
    UpdatePanelSizeAndPos();
    gameObject().setActive(true);
    player->playForward();
    player->sample(player->normalizedTime());  // no frame at the size it was left at
  } else {
    // The object stays active here; the backward listener added in handler deactivates it.
    player->playBackward();
  }
}

void PlayerAttackDisplayer::OnAbsorbingAttack(int value) {
  const float range = atkAtMaxScale - atkAtMinScale;
  // The pop-up's size grows with the amount. With attack bounds 10 and 110 and scales 1 and 2, a
  // value of 60 gives f = 0.5 and a scale of 1.5. Values outside the bounds are clamped, and equal
  // bounds give maxScale.
  const float f = range != 0.f ? std::clamp((float(value) - atkAtMinScale) / range, 0.f, 1.f) : 1.f;
  const float s = minScale + (maxScale - minScale) * f;
  listenToPopUps();
  for (size_t i = 0; i < absorbedAttackText.size() && i < absorbedAttackTextAnimator.size(); ++i) {
    auto* popup = absorbedAttackText[i].get();
    auto* player = absorbedAttackTextAnimator[i].get();
    // An active pop-up is still playing, so the first idle one is taken; when all are busy, this
    // amount gets no pop-up.
    if (!popup || !player || popup->activeSelf()) continue;
    if (auto* text = popup->getComponent<engine::ui::Text>())
      text->setText("+" + std::to_string(value));
    popup->transform().setLocalScale(glm::vec3(s));
    popup->setActive(true);
    // Puts the reused pop-up back to the start of its animation, so it doesn't show the pose it
    // ended in last time.
    player->sample(0.f);
    player->playForward();
    return;
  }
}
