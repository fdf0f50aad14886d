/*
 * Opens and closes a panel through one of three routes: private copies of tween assets run by the
 * shared runner, a local tween player, or plain activation. Each show or close first calls
 * prepare, which clones the show record or hooks the player, so panels set up late by code still
 * work. Switching the object off is mostly left to listeners on backward arrival, which is why
 * those must be attached before anything plays.
 */
#include "ui/framework/UIElement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "ui/framework/TweenBehavior.h"

namespace OrbitEngine::UI {

using OrbitEngine::Tween::Direction;
using OrbitEngine::Tween::TweenBehavior;

void UIElement::reflect(engine::FieldIO& io) {
  engine::field(io, "tweenShow", tweenShow);
  engine::field(io, "tweenClose", tweenClose);
  engine::field(io, "onStartCloseEvent", onStartCloseEvent);
  engine::field(io, "onCompleteShow", onCompleteShow);
  engine::field(io, "localTweenShow", localTweenShow);
  engine::field(io, "RegisterOnBack", RegisterOnBack);
  engine::field(io, "indexLayer", indexLayer);
  if (io.isReading()) {
    // Freshly read: the private copies are made again from the assets.
    cacheShowAnim.reset();
    cacheShowClose.reset();
  }
}

void UIElement::awake() { prepare(); }

void UIElement::onEnable() { listenForCompleteShow(true); }

void UIElement::onDisable() { listenForCompleteShow(false); }

TweenBehavior* UIElement::runner() const { return TweenBehavior::Instance(); }

// Cheap to repeat: both helpers return early once their work is done. The player is hooked here
// only when there is no tweenShow.
void UIElement::prepare() {
  if (tweenShow)
    ensureShowCache();
  else
    ensurePlayerHooks();
}

void UIElement::ensureShowCache() {
  if (!tweenShow || cacheShowAnim) return;
  cacheShowAnim = tweenShow->_animation.clone();
  // Closing by playing the show animation backward ends with the panel switched off. With a
  // close animation of its own, switching off is left to that animation's configured events.
  if (!tweenClose) {
    // The runner shares ownership of the clone, which can therefore outlive this panel; a Ref
    // turns null in that case where a raw pointer would dangle.
    engine::Ref<engine::GameObject> self = gameObject().ref();
    cacheShowAnim->onBackArrived().AddListener([self] {
      if (auto* g = self.get()) g->setActive(false);
    });
  }
}

void UIElement::ensureCloseCache() {
  if (tweenClose && !cacheShowClose) cacheShowClose = tweenClose->_animation.clone();
}

void UIElement::ensurePlayerHooks() {
  auto* player = localTweenShow.get();
  if (!player || hookedPlayer_.get() == player) return;
  // Otherwise the replaced player could still switch this panel off when it arrives backward.
  if (auto* old = hookedPlayer_.get()) old->onBackArrived.removeListener(backHook_);
  engine::Ref<engine::GameObject> self = gameObject().ref();
  backHook_ = player->onBackArrived.addListener([self] {
    if (auto* g = self.get()) g->setActive(false);
  });
  hookedPlayer_ = localTweenShow;
  // On a panel already enabled, onEnable won't come again to move the completion listener to the
  // new player.
  if (isActiveAndEnabled()) listenForCompleteShow(true);
}

// Removes the previous listener first, so switching on twice in a row still leaves one.
void UIElement::listenForCompleteShow(bool on) {
  if (auto* old = completePlayer_.get()) old->onForwardArrived.removeListener(completeHook_);
  completePlayer_.reset();
  if (!on) return;
  auto* player = localTweenShow.get();
  if (!player) return;
  UIElement* self = this;  // removed in onDisable and when the player changes
  completeHook_ = player->onForwardArrived.addListener([self] { self->OnCompleteShow(); });
  completePlayer_ = localTweenShow;
}

void UIElement::OnCompleteShow() { onCompleteShow.Invoke(&gameObject()); }

void UIElement::show(bool imediately) {
  prepare();
  auto& obj = gameObject();
  if (!obj.activeSelf()) obj.setActive(true);
  if (tweenShow) ensureShowCache();
  // A show during a backward close, say at 0.4, turns the same record round and continues from
  // there. A record already at 1 is not replayed, and control falls through to the local player.
  if (tweenShow && cacheShowAnim->_normalizedTime < 1.f) {
    if (auto* r = runner()) r->pushAnimation(cacheShowAnim, obj, Direction::Forward);
    return;
  }
  if (auto* player = localTweenShow.get()) {
    if (completePlayer_.get() != player && isActiveAndEnabled()) listenForCompleteShow(true);
    player->playForward();
    if (imediately) player->sample(1.f);
  }
}

void UIElement::close() {
  prepare();
  auto keep = shared_from_this();  // a configured call may destroy the panel
  onStartCloseEvent.Invoke(&gameObject());
  // The kept pointer only holds this component's memory; after destruction the scene object must
  // not be touched.
  if (isDestroyed()) return;
  auto& obj = gameObject();
  if (tweenClose) {
    ensureCloseCache();
    if (auto* r = runner()) r->pushAnimation(cacheShowClose, obj, Direction::Forward);
  } else if (tweenShow) {
    ensureShowCache();
    // Same record as the show, so closing at 0.6 runs from 0.6 down to 0, where the listener added
    // in ensureShowCache switches the object off.
    if (auto* r = runner()) r->pushAnimation(cacheShowAnim, obj, Direction::Back);
  } else if (auto* player = localTweenShow.get()) {
    player->playBackward();
  } else {
    obj.setActive(false);
  }
}

// Unlike the animated close, this doesn't invoke onStartCloseEvent.
void UIElement::close(bool imediately) {
  if (!imediately) return;
  prepare();
  auto keep = shared_from_this();
  auto& obj = gameObject();
  if (tweenShow) {
    ensureShowCache();
    auto record = cacheShowAnim;
    // A show still running would carry on from 0 and leave the panel "shown" while closed.
    if (TweenBehavior::HasInstance()) runner()->stopAnimation(*record);
    // A record that was never played has no root yet for sample to work on.
    if (!record->hasRoot() || record->root() != &obj) record->setRoot(obj);
    // Also lets the next show pass its below-1 test and play from the start.
    record->_normalizedTime = 0.f;
    record->sample(0.f);
    // Raised by hand, because a record taken off the runner will not arrive by itself.
    if (record->_onBackArrived) record->_onBackArrived->Invoke(&obj);
  } else if (auto* player = localTweenShow.get()) {
    auto keepPlayer = player->shared_from_this();
    player->stop();  // else it would go on playing from 0 when the panel comes back
    player->setNormalizedTime(0.f);
    // Runs the hook from ensurePlayerHooks, which deactivates the object.
    player->onBackArrived.invoke();
  } else {
    obj.setActive(false);
  }
}

}  // namespace OrbitEngine::UI
