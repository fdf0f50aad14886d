/*
 * Implements the handle side of tweens: queries and settings that act on a record stored in a
 * TweenWorld. Every access goes through withRecord(), which runs its action only if the world is
 * alive and slot and generation still match, so queries on a dead handle return their defaults and
 * setters do nothing. Setters write plain fields, the callbacks and other data in the record's
 * cold part, and flag bits that must stay in step with both. Delay, relative and start value are
 * refused once the started flag is set.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "engine/tween/detail/TweenWorld.h"

namespace engine::tween {

using detail::Record;

namespace {

// Runs `action` on the live record behind a handle, if any.
template <class Action>
void withRecord(const std::weak_ptr<detail::TweenWorld>& world, std::uint32_t slot,
                std::uint32_t generation, Action&& action) {
  // The locked pointer is held until the action returns, so the world outlives it even if the
  // action drops the last other owner.
  if (auto w = world.lock()) {
    if (Record* r = w->find(slot, generation)) action(*w, *r);
  }
}

// A start value fits if the kinds are equal, if both are numbers, or if a Vec3 is given to a Path
// or Jump tween. The last rule works one way only.
bool compatibleFrom(detail::Kind tween, detail::Kind given) {
  using detail::Kind;
  if (tween == given) return true;
  const bool number =
      (tween == Kind::Float || tween == Kind::Int) && (given == Kind::Float || given == Kind::Int);
  const bool point = (tween == Kind::Path || tween == Kind::Jump) && given == Kind::Vec3;
  return number || point;
}

// Float values sit in f[0] and Int values in d, so mixing the two needs a move between fields: a
// float start of 2.6 on an Int tween becomes 3. A Vec3 start for a path or jump is passed on
// unchanged.
detail::Value convertFrom(detail::Kind tween, detail::Kind given, const detail::Value& v) {
  using detail::Kind;
  detail::Value out = v;
  if (tween == Kind::Float && given == Kind::Int) out.f[0] = static_cast<float>(v.d);
  if (tween == Kind::Int && given == Kind::Float) out.d = std::round(static_cast<double>(v.f[0]));
  return out;
}

}  // namespace

bool TweenRef::isActive() const {
  bool active = false;
  withRecord(world_, slot_, generation_, [&](auto&, Record&) { active = true; });
  return active;
}

void TweenRef::kill(bool complete) const {
  withRecord(world_, slot_, generation_,
             [&](detail::TweenWorld& w, Record& r) { w.kill(r, complete); });
}

bool TweenRef::isPaused() const {
  bool paused = false;
  withRecord(world_, slot_, generation_,
             [&](auto&, Record& r) { paused = (r.flags & detail::kPaused) != 0; });
  return paused;
}

float TweenRef::elapsed() const {
  float value = 0.0f;
  withRecord(world_, slot_, generation_,
             [&](auto&, Record& r) { value = static_cast<float>(r.position); });
  return value;
}

float TweenRef::totalDuration() const {
  float value = 0.0f;
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    // An endless tween of zero duration is not infinite; it falls to the other branch and counts
    // as one pass, leaving just the delay. With delay 1, duration 2 and 3 loops the result is 7.
    if (r.loops < 0 && r.duration > 0.0f) {
      value = std::numeric_limits<float>::infinity();
    } else {
      value = r.delay + r.duration * static_cast<float>(std::max(1, r.loops));
    }
  });
  return value;
}

int TweenRef::completedLoops() const {
  int value = 0;
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    // Example: at position 6 with delay 1 and duration 2, local is 5 and 2.5 passes round down to
    // 2. The next line also keeps a zero duration away from the division.
    const double local = r.position - r.delay;
    if (local <= 0.0 || !(r.duration > 0.0f)) return;
    double passes = std::floor(local / r.duration);
    if (r.loops > 0) passes = std::min(passes, static_cast<double>(r.loops));
    // Endless tweens have no loop cap, so the count is limited to the int range before the cast,
    // which would otherwise be undefined for larger values.
    value =
        static_cast<int>(std::min(passes, static_cast<double>(std::numeric_limits<int>::max())));
  });
  return value;
}

void TweenRef::setEaseImpl(Ease ease) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    r.ease = ease;
    // Back to the defaults, so an overshoot or period from an earlier setEase() does not shape the
    // new ease.
    r.params = EaseParams{};
    // Flag and curve are cleared together; the last setEase() call wins, whether it named an ease
    // or gave a curve.
    r.flags &= static_cast<std::uint16_t>(~detail::kHasCurve);
    r.cold->curve.reset();
  });
}

void TweenRef::setEaseImpl(Ease ease, float overshootOrAmplitude, float period) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    r.ease = ease;
    // The one number fills both overshoot and amplitude, since an ease reads only the field that
    // belongs to its family.
    r.params = EaseParams{overshootOrAmplitude, overshootOrAmplitude, period};
    r.flags &= static_cast<std::uint16_t>(~detail::kHasCurve);
    r.cold->curve.reset();
  });
}

void TweenRef::setCurveImpl(std::shared_ptr<const AnimationCurve> curve) {
  // An empty curve evaluates to 0 throughout, so it is refused and the current ease stays in
  // force.
  if (!curve || curve->empty()) {
    spdlog::warn("tween: empty ease curve ignored");
    return;
  }
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    r.cold->curve = std::move(curve);
    r.flags |= detail::kHasCurve;
  });
}

void TweenRef::setDelayImpl(float seconds) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    if (r.flags & detail::kStarted) {
      spdlog::warn("tween: delay set after the tween started; ignored");
      return;
    }
    // Negative, NaN and infinite delays all become 0.
    r.delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  });
}

void TweenRef::setLoopsImpl(int loops, LoopType type) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    // Any negative count becomes kInfiniteLoops and 0 becomes 1, so the stored value is never 0.
    r.loops = loops < 0 ? kInfiniteLoops : std::max(1, loops);
    r.loopType = type;
  });
}

void TweenRef::setIndependentImpl(bool independent) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    if (independent) {
      r.flags |= detail::kIndependent;
    } else {
      r.flags &= static_cast<std::uint16_t>(~detail::kIndependent);
    }
  });
}

void TweenRef::setIdImpl(TweenId id) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) { r.cold->id = std::move(id); });
}

void TweenRef::setTargetImpl(std::weak_ptr<const void> target) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    // The address must be taken before the move on the next line empties the pointer; a target
    // that has already expired gives a null key.
    r.cold->targetKey = target.lock().get();
    r.cold->target = std::move(target);
    r.flags |= detail::kHasTarget;
  });
}

void TweenRef::setRelativeImpl(bool relative) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    if (r.flags & detail::kStarted) {
      spdlog::warn("tween: relative set after the tween started; ignored");
      return;
    }
    if (relative) {
      r.flags |= detail::kRelative;
    } else {
      r.flags &= static_cast<std::uint16_t>(~detail::kRelative);
    }
  });
}

void TweenRef::setFromImpl(detail::Kind kind, const detail::Value& value) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    if (r.flags & detail::kStarted) {
      spdlog::warn("tween: start value set after the tween started; ignored");
      return;
    }
    if (!compatibleFrom(r.kind, kind)) {
      spdlog::error("tween: start value of another type than the tween's; ignored");
      return;
    }
    // Stored in the tween's own kind, so later readers need not know which type the caller passed.
    r.cold->explicitFrom = convertFrom(r.kind, kind, value);
    r.flags |= detail::kHasFrom;
  });
}

void TweenRef::setCallbackImpl(int which, std::function<void()> callback) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    detail::Cold& c = *r.cold;
    // The numbers match those passed by onStart(), onUpdate(), onStepComplete() and onComplete()
    // in TweenOptions; change both sides together.
    switch (which) {
      case 0:
        c.onStart = std::move(callback);
        break;
      case 1:
        c.onUpdate = std::move(callback);
        // The flag mirrors whether a callback is present, so passing an empty function switches
        // updates off again.
        if (c.onUpdate) {
          r.flags |= detail::kHasOnUpdate;
        } else {
          r.flags &= static_cast<std::uint16_t>(~detail::kHasOnUpdate);
        }
        break;
      case 2:
        c.onStepComplete = std::move(callback);
        break;
      default:
        c.onComplete = std::move(callback);
        break;
    }
  });
}

// Only the flag changes; the position is left alone, so pausing does not lose the time already
// played.
void TweenRef::setPausedImpl(bool paused) {
  withRecord(world_, slot_, generation_, [&](auto&, Record& r) {
    if (paused) {
      r.flags |= detail::kPaused;
    } else {
      r.flags &= static_cast<std::uint16_t>(~detail::kPaused);
    }
  });
}

}  // namespace engine::tween
