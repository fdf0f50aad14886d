/*
 * Chains uniform-scale tweens: each one, on completing, starts its neighbour in the list until the
 * end in that direction is reached. A single handle, playing_, holds the current tween, so
 * starting either direction kills whatever was running.
 */
#include "player/ScaleTweenPlayer.h"

#include "engine/core/Reflect.h"
#include "engine/tween/scene/TweenSystem.h"

void ScaleTweenPlayer::ScaleAnimation::reflect(engine::FieldIO& io) {
  engine::field(io, "from", from);
  engine::field(io, "to", to);
  engine::field(io, "duration", duration);
}

void ScaleTweenPlayer::reflect(engine::FieldIO& io) {
  engine::field(io, "animations", animations);
  engine::field(io, "target", target);
}

void ScaleTweenPlayer::onDestroy() { playing_.kill(); }

engine::Transform* ScaleTweenPlayer::targetTransform() {
  if (auto* t = target.get()) return &t->transform();
  return &transform();
}

void ScaleTweenPlayer::PlayForward() {
  playing_.kill();
  if (!animations.empty()) play(true, 0);
}

// The empty check also protects the index, since size() - 1 on an empty list would wrap to a huge
// number.
void ScaleTweenPlayer::PlayBackward() {
  playing_.kill();
  if (!animations.empty()) play(false, animations.size() - 1);
}

// Backward swaps the ends as well as the order: with 1 to 1.5 then 1.5 to 1.2, it plays 1.2 to
// 1.5, then 1.5 to 1.
void ScaleTweenPlayer::play(bool forward, size_t index) {
  auto* t = targetTransform();
  if (!t) return;
  const auto& a = animations[index];
  const float from = forward ? a.from : a.to;
  const float to = forward ? a.to : a.from;
  auto tr = t->gameObject().transformRef();
  auto life = weak_from_this();
  playing_ = engine::tween::tweens()
                 .to([tr] { return tr ? tr->localScale().x : 1.f; },
                     [tr](float s) {
                       if (tr) tr->setLocalScale(glm::vec3(s));
                     },
                     to, a.duration)
                 .from(from)
                 .setTarget(life)
                 .onComplete([this, forward, index, life] {
                   // Checked first because the lines below read members, which are gone if the
                   // component is.
                   if (life.expired()) return;
                   if (forward && index + 1 < animations.size())
                     play(true, index + 1);
                   else if (!forward && index > 0)
                     play(false, index - 1);
                 });
}
