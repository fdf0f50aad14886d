/*
 * Builds timelines by passing each call on to the TweenWorld that holds the records. A Sequence is
 * only a handle: every call locks the world and finds the record by slot and generation, and does
 * nothing if either is gone. The building calls return the same handle in every case, so a chain
 * carries on after a failed step.
 */
#include "engine/tween/Sequence.h"

#include <spdlog/spdlog.h>

#include "engine/tween/detail/TweenWorld.h"

namespace engine::tween {

using detail::Record;

Sequence& Sequence::add(const TweenRef& tween, int mode, float atTime) {
  auto world = world_.lock();
  if (!world) return *this;
  Record* sequence = world->find(slot_, generation_);
  if (!sequence) return *this;
  // Slot and generation mean something only within one world, so a handle from another manager
  // could otherwise match an unrelated record here. An expired handle locks to null and is turned
  // away too.
  if (tween.world_.lock() != world) {
    spdlog::error("tween sequence: the tween belongs to another manager or is gone; not added");
    return *this;
  }
  Record* child = world->find(tween.slot_, tween.generation_);
  if (!child) {
    spdlog::error("tween sequence: the tween is no longer active; not added");
    return *this;
  }
  // The int holds a SequenceAdd value; append(), join() and insert() pass only its enumerators, so
  // the cast is always valid.
  world->addToSequence(*sequence, *child, static_cast<detail::SequenceAdd>(mode), atTime);
  return *this;
}

Sequence& Sequence::append(const TweenRef& tween) {
  return add(tween, static_cast<int>(detail::SequenceAdd::Append), 0.0f);
}

Sequence& Sequence::join(const TweenRef& tween) {
  return add(tween, static_cast<int>(detail::SequenceAdd::Join), 0.0f);
}

Sequence& Sequence::insert(float atTime, const TweenRef& tween) {
  return add(tween, static_cast<int>(detail::SequenceAdd::Insert), atTime);
}

Sequence& Sequence::appendInterval(float seconds) {
  if (auto world = world_.lock()) {
    // The last argument picks the end of the timeline (false) or its front (true, as in
    // prependInterval()).
    if (Record* s = world->find(slot_, generation_)) world->addSequenceInterval(*s, seconds, false);
  }
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  if (auto world = world_.lock()) {
    if (Record* s = world->find(slot_, generation_)) world->addSequenceInterval(*s, seconds, true);
  }
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
  if (auto world = world_.lock()) {
    // The duration is read now, not at playback: on a timeline 2 seconds long the callback is
    // placed at 2, and tweens appended later do not push it back.
    if (Record* s = world->find(slot_, generation_))
      world->addSequenceCallback(*s, s->duration, std::move(callback));
  }
  return *this;
}

Sequence& Sequence::insertCallback(float atTime, std::function<void()> callback) {
  if (auto world = world_.lock()) {
    if (Record* s = world->find(slot_, generation_))
      world->addSequenceCallback(*s, atTime, std::move(callback));
  }
  return *this;
}

// Reads 0 when the sequence is gone, just as for one that is still empty.
float Sequence::duration() const {
  float value = 0.0f;
  if (auto world = world_.lock()) {
    if (Record* s = world->find(slot_, generation_)) value = s->duration;
  }
  return value;
}

}  // namespace engine::tween
