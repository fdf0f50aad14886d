/*
 * Holds the tween records and moves them through time. update() writes simple running tweens
 * directly and sends the rest through step() to goTo(), which handles delay, start, rendering,
 * loops and callbacks for one record. A sequence goes on through advanceSequence() and
 * renderSequence(), which call goTo() again for each child. User callbacks may kill the record,
 * its root or their targets, so the code checks canFire() after a callback before going on. Killed
 * and finished records are only flagged; compact() removes them at the end of update(), when no
 * reference to a record is in use by the loop.
 */
#include "engine/tween/detail/TweenWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <spdlog/spdlog.h>
#include <glm/geometric.hpp>

#include "engine/tween/Interpolate.h"
#include "engine/tween/JumpArc.h"
#include "engine/tween/detail/EaseMath.h"

namespace engine::tween::detail {

namespace {

// A huge step over many loop passes still fires at most this many step callbacks.
constexpr std::int64_t kMaxStepCallbacksPerFrame = 64;

// A record takes the fast path only if, of these flags, kStarted alone is set. A target or an
// onUpdate needs checks on each step, and special kinds do not write a plain value.
constexpr std::uint16_t kFastMask =
    kStarted | kHasTarget | kHasOnUpdate | kSpecial | kPaused | kGone;

bool targetAlive(const Record& r) { return !(r.flags & kHasTarget) || !r.cold->target.expired(); }

// Whether user callbacks of `r` may still run.
bool canFire(const Record& r) { return !(r.flags & kGone) && targetAlive(r); }

// Full length on the record's own clock, delay included: delay 0.5, duration 2 and 3 loops give
// 6.5. Endless loops count as one pass, so complete() fixes the loop count before calling this.
double childLength(const Record& r) {
  const double body =
      r.duration > 0.0f ? static_cast<double>(r.duration) * std::max(1, r.loops) : 0.0;
  return static_cast<double>(r.delay) + body;
}

// Splits local time, with the delay already taken off, into a pass number and the time inside that
// pass. With duration 2 and 3 loops, 5 gives pass 2 at u = 1 with 2 passes completed. From 6 on it
// stays in pass 2 at u = 2, finished, with 3 completed, rather than opening a pass 3. A zero
// duration is finished at once, whatever the loop count.
PassPos passAt(const Record& r, double local) {
  const double d = r.duration;
  if (!(d > 0.0)) return {0, 0.0, true, 1};
  if (r.loops > 0) {
    const double total = d * r.loops;
    if (local >= total) return {r.loops - 1, d, true, r.loops};
  }
  auto pass = static_cast<std::int64_t>(std::floor(local / d));
  double u = local - static_cast<double>(pass) * d;
  // The division and the subtraction round separately, so u can land just outside 0..d; these two
  // corrections bring it back.
  if (u >= d) {
    ++pass;
    u -= d;
  }
  if (u < 0.0) u = 0.0;
  return {pass, u, false, pass};
}

float fractionOf(const Record& r, std::int64_t pass, double u) {
  float f = r.duration > 0.0f ? static_cast<float>(u / r.duration) : 1.0f;
  f = std::clamp(f, 0.0f, 1.0f);
  // An odd yoyo pass runs backwards, so a tween with 2 loops finishes at fraction 0, back on its
  // start value.
  if (r.loopType == LoopType::Yoyo && (pass & 1)) f = 1.0f - f;
  return f;
}

inline float easeOf(const Record& r, float f) {
  if (r.flags & kHasCurve) {
    const AnimationCurve& c = *r.cold->curve;
    // A curve replaces the ease; its own time range is stretched over the pass, so it need not run
    // from 0 to 1.
    return c.evaluate(c.startTime() + f * (c.endTime() - c.startTime()));
  }
  return easeValue(r.ease, f, r.params);
}

glm::vec3 asVec3(const Value& v) { return {v.f[0], v.f[1], v.f[2]}; }

Value fromVec3(const glm::vec3& p) { return ValueTraits<glm::vec3>::pack(p); }

// Reads the current value through the pointer or the getter. With neither, the result is zero.
Value readValue(const Record& r) {
  Value v;
  if (r.sink == Sink::Pointer && r.pointer) {
    switch (r.kind) {
      case Kind::Float:
        std::memcpy(v.f, r.pointer, sizeof(float));
        break;
      case Kind::Int:
        v = ValueTraits<int>::pack(*static_cast<const int*>(r.pointer));
        break;
      case Kind::Vec2:
        std::memcpy(v.f, r.pointer, 2 * sizeof(float));
        break;
      case Kind::Vec3:
      case Kind::Path:
      case Kind::Jump:
        std::memcpy(v.f, r.pointer, 3 * sizeof(float));
        break;
      case Kind::Vec4:
        std::memcpy(v.f, r.pointer, 4 * sizeof(float));
        break;
      case Kind::Quat:
        // Goes through pack() because the cell has its own component order; a raw copy would rely
        // on glm's memory layout.
        v = ValueTraits<glm::quat>::pack(*static_cast<const glm::quat*>(r.pointer));
        break;
      default:
        break;
    }
  } else if (r.cold->get) {
    v = r.cold->get();
  }
  return v;
}

void writeValue(Record& r, const Value& v) {
  if (r.sink == Sink::Pointer) {
    switch (r.kind) {
      case Kind::Float:
        *static_cast<float*>(r.pointer) = v.f[0];
        break;
      case Kind::Int:
        *static_cast<int*>(r.pointer) = ValueTraits<int>::unpack(v);
        break;
      case Kind::Vec2:
        std::memcpy(r.pointer, v.f, 2 * sizeof(float));
        break;
      case Kind::Vec3:
      case Kind::Path:
      case Kind::Jump:
        std::memcpy(r.pointer, v.f, 3 * sizeof(float));
        break;
      case Kind::Vec4:
        std::memcpy(r.pointer, v.f, 4 * sizeof(float));
        break;
      case Kind::Quat:
        *static_cast<glm::quat*>(r.pointer) = ValueTraits<glm::quat>::unpack(v);
        break;
      default:
        break;
    }
  } else if (r.sink == Sink::Setter && r.cold->set) {
    r.cold->set(v);
  }
}

// Writes the value of `r` at fraction f (0..1 of one pass, already mirrored for yoyo passes).
inline void render(Record& r, float f) {
  const float e = easeOf(r, f);
  if (r.kind == Kind::Float && r.sink == Sink::Pointer) {  // the common case, kept branch-light
    *static_cast<float*>(r.pointer) = r.from.f[0] + (r.to.f[0] - r.from.f[0]) * e;
    return;
  }
  Value v;
  switch (r.kind) {
    case Kind::Float:
      v.f[0] = r.from.f[0] + (r.to.f[0] - r.from.f[0]) * e;
      break;
    case Kind::Int:
      // Rounds to the nearest whole number, since unpack() would cut the fraction off: from 0 to
      // 10 at 0.25 the value is 2.5 and 3 is written.
      v.d = std::round(r.from.d + (r.to.d - r.from.d) * static_cast<double>(e));
      break;
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
      // Blending all four components is harmless for smaller vectors, as their unused ones are 0
      // on both sides.
      for (int i = 0; i < 4; ++i) v.f[i] = r.from.f[i] + (r.to.f[i] - r.from.f[i]) * e;
      break;
    case Kind::Quat:
      v = ValueTraits<glm::quat>::pack(interpolate(ValueTraits<glm::quat>::unpack(r.from),
                                                   ValueTraits<glm::quat>::unpack(r.to), e));
      break;
    case Kind::Path:
      if (!r.cold->path) return;
      v = fromVec3(r.cold->path->pointAt(e));
      break;
    case Kind::Jump: {
      JumpArc arc;
      arc.start = asVec3(r.from);
      arc.end = asVec3(r.to);
      arc.height = r.cold->jumpHeight;
      arc.jumps = r.cold->jumps;
      arc.shape = r.cold->arcShape;
      v = fromVec3(arc.at(e));
      break;
    }
    default:
      return;  // delayed calls, sequences and tickers write nothing
  }
  writeValue(r, v);
}

// Turns a relative end value into an absolute one. For quaternions the order matters: a * b
// applies the offset b in the start rotation's local frame.
Value addValues(Kind kind, const Value& a, const Value& b) {
  Value v;
  switch (kind) {
    case Kind::Int:
      v.d = a.d + b.d;
      break;
    case Kind::Quat:
      v = ValueTraits<glm::quat>::pack(ValueTraits<glm::quat>::unpack(a) *
                                       ValueTraits<glm::quat>::unpack(b));
      break;
    default:
      for (int i = 0; i < 4; ++i) v.f[i] = a.f[i] + b.f[i];
      break;
  }
  return v;
}

}  // namespace

// Appends a record and ties it to a slot, reusing the most recently freed one if there is any. The
// handle stores the slot and generation, not the index, because compact() can change the index.
// The returned reference survives further create() calls but not a compaction.
Record& TweenWorld::create(Kind kind, std::uint32_t& slot, std::uint32_t& generation) {
  Record& r = records_.emplaceBack();
  r.kind = kind;
  r.ease = defaultEase;
  r.cold = std::make_unique<Cold>();
  if (freeSlots_.empty()) {
    slots_.push_back({});
    slot = static_cast<std::uint32_t>(slots_.size() - 1);
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  slots_[slot].index = static_cast<std::uint32_t>(records_.size() - 1);
  generation = slots_[slot].generation;
  r.slot = slot;
  return r;
}

// Returns null for a handle whose slot has been given up, since the generation no longer matches,
// and for a record that is killed or done but still waits for compact().
Record* TweenWorld::find(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
  Record& r = records_[slots_[slot].index];
  return (r.flags & kGone) ? nullptr : &r;
}

void TweenWorld::markKilled(Record& r) {
  if (r.flags & kGone) return;
  r.flags |= kKilled;
  // Nested records have no slot and live inside their sequence, so they must not trigger a
  // compaction of the top level.
  if (r.slot != kNoSlot) ++goneCount_;
}

void TweenWorld::markDone(Record& r) {
  if (r.flags & kGone) return;
  r.flags |= kDone;
  if (r.slot != kNoSlot) ++goneCount_;
}

std::size_t TweenWorld::activeCount() const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (!(records_[i].flags & kGone)) ++count;
  }
  return count;
}

void TweenWorld::update(float scaledDelta, float unscaledDelta) {
  if (updating_) {
    spdlog::error("tween update called again from inside a tween callback; ignored");
    return;
  }
  // Negative, NaN and infinite deltas count as 0. The records are still stepped, so a tween
  // without delay starts even on a zero-length frame.
  const float scaled = std::isfinite(scaledDelta) && scaledDelta > 0.0f ? scaledDelta : 0.0f;
  const float unscaled =
      std::isfinite(unscaledDelta) && unscaledDelta > 0.0f ? unscaledDelta : 0.0f;
  updating_ = true;
  // Tweens created by callbacks land past `count` and wait for the next frame.
  const std::size_t count = records_.size();
  constexpr std::size_t chunkSize = ChunkedVector<Record>::kChunk;
  for (std::size_t c = 0; c * chunkSize < count; ++c) {
    // This pointer stays good when a callback creates tweens: growth may move the list of chunks,
    // but not the chunks themselves.
    Record* base = records_.chunk(c);
    const std::size_t inChunk = std::min(chunkSize, count - c * chunkSize);
    for (std::size_t j = 0; j < inChunk; ++j) {
      Record& r = base[j];
      const std::uint16_t flags = r.flags;
      if (flags & (kGone | kPaused)) continue;
      const float dt = (flags & kIndependent) ? unscaled : scaled;
      if ((flags & kFastMask) == kStarted) {
        // Running in its first pass with nothing to call back: just write the value.
        const double next = r.position + dt;
        const double local = next - r.delay;
        // The step that reaches the end of the first pass is left to step(), because completion,
        // loops and step callbacks are handled there. That is also why onStepComplete needs no bit
        // in kFastMask.
        if (local < r.duration) {
          r.position = next;
          // With duration 0.5 and local time 0.2, f = 0.2 * 2 = 0.4; OutQuad turns that into 0.64,
          // so a float going from 0 to 10 is written as 6.4.
          const float f = static_cast<float>(local) * r.invDuration;
          if (r.kind == Kind::Float && r.sink == Sink::Pointer && !(flags & kHasCurve)) {
            const float e = easeValueInline(r.ease, f, r.params);
            *static_cast<float*>(r.pointer) = r.from.f[0] + (r.to.f[0] - r.from.f[0]) * e;
          } else {
            render(r, f);
          }
          continue;
        }
      }
      step(r, dt);
    }
  }
  updating_ = false;
  // Compaction has to wait until the loop is over, because it moves records the loop addresses by
  // position. Records killed between frames stay in storage until this point of the next update.
  if (goneCount_ > 0) compact();
}

void TweenWorld::compact() {
  records_.compact(
      [this](Record& r) {
        if (!(r.flags & kGone)) return true;
        if (r.slot != kNoSlot) {
          // Raising the generation before the slot can be reused makes old handles fail in find()
          // instead of reaching the slot's next owner.
          ++slots_[r.slot].generation;
          freeSlots_.push_back(r.slot);
        }
        return false;
      },
      [this](Record& r, std::size_t index) {
        // Handles reach a record through this index, so it has to follow the record to its new
        // place.
        slots_[r.slot].index = static_cast<std::uint32_t>(index);
      });
  goneCount_ = 0;
}

void TweenWorld::step(Record& r, float dt) {
  // Checked before any getter, setter or callback runs, since those may hold a raw pointer to the
  // target.
  if (!targetAlive(r)) {
    markKilled(r);  // its object is gone: stop without a word
    return;
  }
  if (r.kind == Kind::Ticker) {
    stepTicker(r, dt);
    return;
  }
  goTo(r, r.position + dt, true, r);
}

// Runs a ticker, whose length is decided by its step function rather than by a duration. Without a
// step function it completes on its first active frame.
void TweenWorld::stepTicker(Record& r, float dt) {
  r.position += dt;
  const double local = r.position - r.delay;
  if (local < 0.0) return;
  float delta = dt;
  if (!(r.flags & kStarted)) {
    r.flags |= kStarted;
    // The first call gets only the time that passed after the delay: with a delay of 0.1 and a
    // first frame of 0.25, it gets 0.15.
    delta = static_cast<float>(local);
    if (r.cold->onStart) {
      r.cold->onStart();
      if (!canFire(r)) return;
    }
  }
  const bool keepGoing = r.cold->tick ? r.cold->tick(delta) : false;
  // The step function may have killed the ticker or released its target; in either case onComplete
  // must not run.
  if (keepGoing || !canFire(r)) return;
  markDone(r);
  if (r.cold->onComplete) r.cold->onComplete();
}

// Fixes the start and end values, once, when the clock first passes the delay, so the tween picks
// up whatever earlier tweens have written by then. Later loops and sequence passes reuse these
// values, because kStarted is not cleared again.
void TweenWorld::startup(Record& r) {
  if (r.kind == Kind::None || r.kind == Kind::Sequence || r.kind == Kind::Ticker) return;
  Cold& c = *r.cold;
  r.from = (r.flags & kHasFrom) ? c.explicitFrom : readValue(r);
  switch (r.kind) {
    case Kind::Path: {
      std::vector<glm::vec3> points;
      points.reserve(c.waypoints.size() + 1);
      const glm::vec3 start = asVec3(r.from);
      points.push_back(start);
      for (std::size_t i = 0; i < c.waypoints.size(); ++i) {
        // A path given from the current position does not repeat it.
        if (i == 0 && glm::length(c.waypoints[0] - start) < 1e-4f) continue;
        points.push_back(c.waypoints[i]);
      }
      c.path = std::make_unique<CatmullRomPath>(std::move(points), c.pathOptions);
      r.to = fromVec3(c.path->closed() ? c.path->points().front() : c.path->points().back());
      break;
    }
    default:
      // The offset has to be added first, since the Euler step below compares two absolute sets of
      // angles.
      if (r.flags & kRelative) r.to = addValues(r.kind, r.from, r.to);
      if (r.flags & kEulerShortest) {
        r.to = fromVec3(shortestEulerTarget(asVec3(r.from), asVec3(r.to)));
      }
      break;
  }
}

// Moves a record to newPos on its own clock, delay included, and writes the value there. With fire
// set, callbacks run in the order onStart, onUpdate, onStepComplete, onComplete. root is the
// top-level record that contains r, or r itself; it is checked after callbacks as well, because
// killing the root must stop its children too. Returns true if the record sits at its end, and
// false if it is still under way or was stopped by a callback.
bool TweenWorld::goTo(Record& r, double newPos, bool fire, Record& root) {
  const double oldPos = r.position;
  const bool wasStarted = (r.flags & kStarted) != 0;
  const bool forward = newPos >= oldPos;
  const bool top = &r == &root;
  r.position = newPos;
  const double local = newPos - r.delay;

  // A record still waiting in its delay has only its clock moved, so its start value is not read
  // yet.
  if (local < 0.0) {
    // Back before its start (a parent sequence rewinding): show the start state.
    if (wasStarted) {
      if (r.kind == Kind::Sequence) {
        const PassPos start{0, 0.0, false, 0};
        if (!advanceSequence(r, oldPos, true, start, false, false, root)) return false;
      } else {
        render(r, fractionOf(r, 0, 0.0));
      }
    }
    // Leaving the end clears this flag, so that onComplete can fire again when a looping parent
    // plays the record once more.
    r.flags &= static_cast<std::uint16_t>(~kEndReached);
    return false;
  }

  if (!wasStarted) {
    r.flags |= kStarted;
    startup(r);
    if (fire && r.cold->onStart) {
      r.cold->onStart();
      if (!canFire(r) || !canFire(root)) return false;
    }
  }

  const PassPos p = passAt(r, local);
  if (r.kind == Kind::Sequence) {
    if (!advanceSequence(r, oldPos, wasStarted, p, fire, forward, root)) return false;
  } else {
    render(r, fractionOf(r, p.pass, p.u));
  }
  if (fire && (r.flags & kHasOnUpdate)) {
    r.cold->onUpdate();
    if (!canFire(r) || !canFire(root)) return false;
  }
  if (fire && forward && r.cold->onStepComplete) {
    std::int64_t crossed;
    if (r.kind == Kind::Sequence) {
      crossed =
          (p.finished && !(r.flags & kEndReached)) ? 1 : 0;  // earlier passes fired on the way
    } else {
      // The number of calls is the difference in completed passes. With duration 1, going from 0.5
      // to 2.2 takes the count from 0 to 2, so the callback runs twice.
      const double oldLocal = oldPos - r.delay;
      const std::int64_t before =
          (wasStarted && oldLocal >= 0.0) ? passAt(r, oldLocal).completed : 0;
      crossed = std::min(p.completed - before, kMaxStepCallbacksPerFrame);
    }
    for (std::int64_t i = 0; i < crossed; ++i) {
      r.cold->onStepComplete();
      if (!canFire(r) || !canFire(root)) return false;
    }
  }

  if (!p.finished) {
    r.flags &= static_cast<std::uint16_t>(~kEndReached);
    return false;
  }
  // Already at the end on an earlier step: without this, onComplete would repeat each time a
  // finished child is placed there again.
  if (r.flags & kEndReached) return true;
  r.flags |= kEndReached;
  if (!forward) return true;
  // Has to be worked out before markDone(), because canFire() is false for a record that is done.
  const bool allowed = fire && canFire(r) && canFire(root);
  // Only the top-level record becomes done. A nested one must stay usable, as its sequence may
  // rewind and play it again.
  if (top) markDone(r);
  if (allowed && r.cold->onComplete) r.cold->onComplete();
  return true;
}

namespace {

// Converts a pass and the time inside it to a point on the sequence's timeline, mirrored on odd
// yoyo passes: with duration 4, u = 1 in pass 1 is 3. The ease then bends it, so with OutQuad a
// local time of 1 out of 4 becomes 1.75.
double sequenceTimeAt(const Record& s, std::int64_t pass, double u) {
  const double d = s.duration;
  if (!(d > 0.0)) return 0.0;
  const double local = (s.loopType == LoopType::Yoyo && (pass & 1)) ? d - u : u;
  // Un-eased timelines stay in double so children start exactly on their times.
  if (s.ease == Ease::Linear && !(s.flags & kHasCurve)) return std::clamp(local, 0.0, d);
  return static_cast<double>(easeOf(s, static_cast<float>(local / d))) * d;
}

}  // namespace

// Plays a sequence from its old position to np, one pass at a time, so that callbacks inside each
// pass fire in order. sequenceTime remembers the timeline point reached and is where the next call
// continues. Returns false as soon as a callback has stopped the sequence or its root.
bool TweenWorld::advanceSequence(Record& s, double oldPos, bool wasStarted, const PassPos& np,
                                 bool fire, bool forward, Record& root) {
  Cold& c = *s.cold;
  if (!forward || !fire) {
    // Moved by a parent going backwards: put the children where they belong, quietly.
    const double t = sequenceTimeAt(s, np.pass, np.u);
    if (!renderSequence(s, c.sequenceTime, t, false, false, root)) return false;
    c.sequenceTime = t;
    return true;
  }
  const double oldLocal = oldPos - s.delay;
  const bool fresh = !wasStarted || oldLocal < 0.0;
  PassPos op = fresh ? PassPos{} : passAt(s, oldLocal);
  if (!fresh && op.finished) return true;

  double from = fresh ? 0.0 : c.sequenceTime;
  bool inclusive = fresh;  // a fresh pass also fires callbacks sitting exactly at its start
  std::int64_t pass = op.pass;
  // Going from pass 0 to pass 10 places the children silently at the start of pass 8, then plays
  // passes 8, 9 and 10. Callbacks of the skipped passes do not run, which bounds the work of one
  // step.
  if (np.pass - pass > 2) {
    // A huge step over many passes: play only the last ones.
    pass = np.pass - 2;
    const double t = sequenceTimeAt(s, pass, 0.0);
    if (!renderSequence(s, from, t, false, false, root)) return false;
    from = t;
    inclusive = true;
  }
  while (true) {
    const bool last = pass == np.pass;
    const double t = sequenceTimeAt(s, pass, last ? np.u : static_cast<double>(s.duration));
    if (!renderSequence(s, from, t, true, inclusive, root)) return false;
    c.sequenceTime = t;
    if (last) break;
    // The final pass breaks out above, so its step callback is left to goTo(); firing it here too
    // would double it.
    if (c.onStepComplete) {
      c.onStepComplete();
      if (!canFire(s) || !canFire(root)) return false;
    }
    ++pass;
    const double start = sequenceTimeAt(s, pass, 0.0);
    if (s.loopType == LoopType::Restart) {
      if (!renderSequence(s, t, start, false, false, root)) return false;  // rewind to the start
      // Every restarted pass begins at time 0 again, so callbacks placed exactly there are due
      // once more.
      inclusive = true;
    } else {
      // At a yoyo turn the same timeline point ends one pass and begins the next; callbacks on it
      // have already fired on arrival.
      inclusive = false;
    }
    from = start;
    c.sequenceTime = start;
  }
  return true;
}

// Moves the children from one timeline point to another and, with fire set, runs the callbacks
// passed on the way. Going forward, entries are handled by rising start time; going back, in
// reverse, so that where several children drive the same value the earliest one writes last and
// its start state remains.
bool TweenWorld::renderSequence(Record& s, double from, double to, bool fire, bool inclusive,
                                Record& root) {
  Cold& c = *s.cold;
  auto place = [&](SequenceEntry& e, double pos) {
    Record& child = e.child;
    // A child whose target is gone is dropped alone; the rest of the sequence plays on.
    if (!targetAlive(child)) {
      child.flags |= kKilled;
      return true;
    }
    child.flags |= kReached;
    goTo(child, pos, fire, root);
    return canFire(s) && canFire(root);
  };
  if (to >= from) {
    for (std::uint32_t index : c.order) {
      SequenceEntry& e = c.entries[index];
      if (e.isCallback) {
        // The window leaves out its beginning unless inclusive is set. Moving from 1 to 2 fires a
        // callback at 2 but not one at 1, which fired in the previous step.
        const bool crossed = (inclusive ? e.start >= from : e.start > from) && e.start <= to;
        if (fire && crossed && e.callback) {
          e.callback();
          if (!canFire(s) || !canFire(root)) return false;
        }
        continue;
      }
      if ((e.child.flags & kKilled) || to < e.start) continue;
      // A child that is already over is placed exactly at its end, so it shows its final value
      // even when one step jumps past it.
      const double pos = std::min(to - e.start, childLength(e.child));
      // Rewriting a child that has not moved would let a finished one overwrite values a later
      // child now drives. kReached is needed because a new child also has position 0 and must
      // still be placed once.
      if ((e.child.flags & kReached) && e.child.position == pos) continue;
      if (!place(e, pos)) return false;
    }
  } else {
    for (auto it = c.order.rbegin(); it != c.order.rend(); ++it) {
      SequenceEntry& e = c.entries[*it];
      if (e.isCallback) {
        // Going back, the window includes its lower end and not its upper one, so the callback
        // sitting on a yoyo turn is not repeated.
        if (fire && e.start >= to && e.start < from && e.callback) {
          e.callback();
          if (!canFire(s) || !canFire(root)) return false;
        }
        continue;
      }
      // Children not reached yet are left alone: placing them would start them and capture their
      // start values too early.
      if ((e.child.flags & kKilled) || !(e.child.flags & kReached)) continue;
      const double pos = std::clamp(to - e.start, 0.0, childLength(e.child));
      if (e.child.position == pos) continue;
      if (!place(e, pos)) return false;
    }
  }
  return true;
}

// Jumps a top-level record to its end, through the rest of its delay and loops, with the usual
// callbacks. kCompleting makes a nested call from one of those callbacks return at once.
void TweenWorld::complete(Record& r) {
  if (r.flags & (kGone | kCompleting)) return;
  r.flags |= kCompleting;
  if (!targetAlive(r)) {
    markKilled(r);
    return;
  }
  if (r.kind == Kind::Ticker) {
    markDone(r);
    if (r.cold->onComplete) r.cold->onComplete();
    return;
  }
  if (r.loops < 0) {
    // Endless: finish the current pass, or the next one when this pass ends on the start value.
    const PassPos p = passAt(r, std::max(0.0, r.position - r.delay));
    std::int64_t last = p.pass;
    // An odd yoyo pass ends on the start value, so one more pass is added. In pass 1, last becomes
    // 2 and loops 3, and the tween finishes on its end value.
    if (r.loopType == LoopType::Yoyo && (last & 1)) ++last;
    r.loops = static_cast<std::int32_t>(
        std::min<std::int64_t>(last + 1, std::numeric_limits<std::int32_t>::max()));
  }
  const double end = childLength(r);
  // The maximum keeps the move from going backwards, which would suppress onComplete.
  goTo(r, std::max(end, r.position), true, r);
  // Does nothing if goTo() has already finished the record; it matters when goTo() returned early,
  // for example because a callback released the target.
  markDone(r);
}

// Finishes one child ahead of its sequence. It is then marked killed rather than done, because
// renderSequence() skips killed children and would otherwise move it again.
void TweenWorld::completeNested(Record& child, Record& root) {
  if (child.flags & kKilled) return;
  if (targetAlive(child)) {
    child.flags |= kReached;
    goTo(child, std::max(childLength(child), child.position), true, root);
  }
  child.flags |= kKilled;
}

void TweenWorld::kill(Record& r, bool completeIt) {
  if (completeIt) {
    complete(r);
  } else {
    markKilled(r);
  }
}

namespace {

// Visits every nested record of a sequence, depth first.
template <class Visit>
void forEachNested(Record& s, Visit&& visit) {
  if (s.kind != Kind::Sequence || !s.cold) return;
  for (SequenceEntry& e : s.cold->entries) {
    if (e.isCallback) continue;
    visit(e.child);
    forEachNested(e.child, visit);
  }
}

template <class Visit>
void forEachNested(const Record& s, Visit&& visit) {
  forEachNested(const_cast<Record&>(s), [&](Record& r) { visit(static_cast<const Record&>(r)); });
}

}  // namespace

int TweenWorld::killMatching(const std::function<bool(const Record&)>& match, bool completeIt) {
  int killed = 0;
  // The count is taken first, so tweens created by completion callbacks are not examined in the
  // same call.
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = records_[i];
    if (r.flags & kGone) continue;
    if (match(r)) {
      kill(r, completeIt);
      ++killed;
      // Children of a matching sequence are not tested on their own, as they stop with it.
      continue;
    }
    forEachNested(r, [&](Record& child) {
      if ((child.flags & kKilled) || !match(child)) return;
      if (completeIt) {
        completeNested(child, r);
      } else {
        child.flags |= kKilled;
      }
      ++killed;
    });
  }
  return killed;
}

// Paused and waiting tweens count as matches. So does a nested child that has finished but was not
// killed, since its sequence may still play it again.
bool TweenWorld::anyMatching(const std::function<bool(const Record&)>& match) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (r.flags & kGone) continue;
    if (match(r)) return true;
    bool found = false;
    forEachNested(r, [&](const Record& child) {
      if (!(child.flags & kKilled) && match(child)) found = true;
    });
    if (found) return true;
  }
  return false;
}

// Moves a not yet started tween out of the top level into a sequence. If a 1 s tween and a 2 s
// tween are appended, they start at 0 and 1 and the duration is 3; joining a 0.5 s tween puts it
// at 1 as well, and the next append starts at 3. Returns false, changing nothing, if the child
// cannot be added.
bool TweenWorld::addToSequence(Record& sequence, Record& child, SequenceAdd mode, double at) {
  if (&sequence == &child || child.slot == kNoSlot) {
    spdlog::error("tween sequence: a sequence cannot contain itself");
    return false;
  }
  // Entries are fixed once playback begins, because renderSequence() holds references into the
  // vector while callbacks run, and growing it would move them. A position above 0 also covers a
  // sequence waiting in its delay.
  if ((sequence.flags & kStarted) || sequence.position > 0.0) {
    spdlog::error("tween sequence: cannot add to a sequence that is already playing");
    return false;
  }
  if ((child.flags & kStarted) || child.position > 0.0) {
    spdlog::error("tween sequence: cannot add a tween that is already playing");
    return false;
  }
  if (child.loops < 0) {
    // An endless child would have no length with which to place what follows it.
    spdlog::warn("tween sequence: endless loops are not allowed inside a sequence; playing once");
    child.loops = 1;
  }
  Cold& c = *sequence.cold;
  double start = 0.0;
  switch (mode) {
    case SequenceAdd::Append:
      start = sequence.duration;
      break;
    case SequenceAdd::Join:
      start = c.lastStart;
      break;
    case SequenceAdd::Insert:
      start = std::isfinite(at) ? std::max(0.0, at) : 0.0;
      break;
  }
  const std::uint32_t slot = child.slot;
  SequenceEntry entry;
  entry.start = start;
  entry.child = std::move(child);
  // Without a slot the child counts as nested, and the top-level bookkeeping in markKilled() and
  // markDone() leaves it out.
  entry.child.slot = kNoSlot;
  const double length = childLength(entry.child);
  // The handle's record is now an empty shell, swept away at the next update.
  child = Record{};
  // The shell keeps the slot so that compact() can free it and raise its generation; markKilled()
  // makes the old handle stop resolving right away.
  child.slot = slot;
  markKilled(child);

  c.lastStart = start;
  sequence.duration = static_cast<float>(std::max<double>(sequence.duration, start + length));
  sequence.invDuration = sequence.duration > 0.0f ? 1.0f / sequence.duration : 0.0f;
  c.entries.push_back(std::move(entry));
  c.order.push_back(static_cast<std::uint32_t>(c.entries.size() - 1));
  // The new index is last in the list and the sort is stable, so entries with equal start times
  // keep the order in which they were added.
  std::stable_sort(c.order.begin(), c.order.end(), [&c](std::uint32_t a, std::uint32_t b) {
    return c.entries[a].start < c.entries[b].start;
  });
  return true;
}

// A callback placed past the end stretches the sequence, as the timeline would not reach it
// otherwise. lastStart is left unchanged, so a later join still lines up with the last added
// tween, not with the callback.
void TweenWorld::addSequenceCallback(Record& sequence, double at, std::function<void()> callback) {
  if ((sequence.flags & kStarted) || sequence.position > 0.0) {
    spdlog::error("tween sequence: cannot add to a sequence that is already playing");
    return;
  }
  Cold& c = *sequence.cold;
  SequenceEntry entry;
  entry.start = std::isfinite(at) ? std::max(0.0, at) : 0.0;
  entry.isCallback = true;
  entry.callback = std::move(callback);
  sequence.duration = static_cast<float>(std::max<double>(sequence.duration, entry.start));
  sequence.invDuration = sequence.duration > 0.0f ? 1.0f / sequence.duration : 0.0f;
  c.entries.push_back(std::move(entry));
  c.order.push_back(static_cast<std::uint32_t>(c.entries.size() - 1));
  std::stable_sort(c.order.begin(), c.order.end(), [&c](std::uint32_t a, std::uint32_t b) {
    return c.entries[a].start < c.entries[b].start;
  });
}

// Adds empty time at the end, where the next appended tween then begins after it, or at the front.
// Zero, negative and non-finite lengths are ignored.
void TweenWorld::addSequenceInterval(Record& sequence, double seconds, bool prepend) {
  if ((sequence.flags & kStarted) || sequence.position > 0.0) {
    spdlog::error("tween sequence: cannot add to a sequence that is already playing");
    return;
  }
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
  Cold& c = *sequence.cold;
  if (prepend) {
    // Shifting each entry by the same amount keeps the order list valid, so no new sort is needed.
    // lastStart moves along so that a later join still meets its partner.
    for (SequenceEntry& e : c.entries) e.start += seconds;
    c.lastStart += seconds;
  }
  sequence.duration = static_cast<float>(sequence.duration + seconds);
  sequence.invDuration = 1.0f / sequence.duration;
}

}  // namespace engine::tween::detail
