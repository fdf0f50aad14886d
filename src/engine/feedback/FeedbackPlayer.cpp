/*
 * Runs a list of feedback elements against a clock: a play turns delays and durations into start
 * times, and updates then start, tick and finish the elements that are due. The schedule in runs_
 * matches feedbacks by index. Elements may call back into the player while it walks the schedule,
 * so a play or an effective stop changes generation_, and the walk ends once it sees that number
 * move.
 */
#include "engine/feedback/FeedbackPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::feedback {
namespace {
constexpr double kEarly = 1e-5;  // frame times add up in float
}

void FeedbackPlayer::reflect(FieldIO& io) {
  field(io, "feedbacks", feedbacks);
  field(io, "order", order);
  field(io, "unscaledTime", unscaledTime);
}

double FeedbackPlayer::now() const {
  const Time& t = Engine::get().time();
  // playedAt_ is a reading of this same clock, so changing unscaledTime during a sequence would
  // subtract times of two different clocks.
  return unscaledTime ? t.unscaledTime() : t.time();
}

// Delays of 0.1 and 0.2 with durations of 0.3 and 0.5 give 1.1 in order (0.1 to 0.4, then 0.6 to
// 1.1), but 0.7 together.
float FeedbackPlayer::totalDuration() const {
  double at = 0.0, end = 0.0;
  for (auto& s : feedbacks) {
    if (!s.element) continue;
    const double start =
        (order == FeedbackOrder::InOrder ? at : 0.0) + std::max(0.f, s.element->delay);
    const double stop = start + std::max(0.f, s.element->duration());
    at = stop;
    end = std::max(end, stop);
  }
  return float(end);
}

void FeedbackPlayer::playFeedbacks() {
  if (isDestroyed() || !gameObject().activeInHierarchy() || !enabled()) return;
  stopFeedbacks();
  // stopFeedbacks() leaves the number alone when nothing is playing, so a play has to count
  // itself.
  ++generation_;
  runs_.assign(feedbacks.size(), Run{});
  double at = 0.0;
  for (size_t i = 0; i < feedbacks.size(); ++i) {
    const auto* e = feedbacks[i].element.get();
    if (!e) {
      // An empty slot takes no time: in order, the next element counts from the end of the last
      // one present.
      runs_[i].started = runs_[i].finished = true;
      continue;
    }
    runs_[i].startAt = (order == FeedbackOrder::InOrder ? at : 0.0) + std::max(0.f, e->delay);
    at = runs_[i].startAt + std::max(0.f, e->duration());
  }
  playedAt_ = now();
  // Set before the first pass, because an element's play() may call stopFeedbacks(), which does
  // nothing unless playing_ is true.
  playing_ = true;
  advanceTo(0.0);
}

void FeedbackPlayer::advanceTo(double elapsed) {
  FeedbackContext ctx{gameObject()};
  const unsigned generation = generation_;
  bool running = false;
  // Elements may be added or replaced by what they call; stop at the schedule's end.
  for (size_t i = 0; i < runs_.size() && i < feedbacks.size(); ++i) {
    Run& r = runs_[i];
    if (r.finished) continue;
    auto* e = feedbacks[i].element.get();
    if (!e) {
      r.finished = true;
      continue;
    }
    if (!r.started) {
      if (elapsed + kEarly < r.startAt) {
        running = true;
        continue;
      }
      r.started = true;
      e->play(ctx);
      // By now runs_ may have been emptied or refilled, which leaves r dangling, so nothing after
      // the call may touch it.
      if (generation != generation_) return;  // the element stopped or restarted the sequence
    }
    const double d = std::max(0.f, e->duration());
    // The last call gets the duration itself, also when the frames' sum falls a hair short.
    const bool last = elapsed - r.startAt + kEarly >= d;
    const double local = last ? d : elapsed - r.startAt;
    // An element started up to kEarly ahead of time has a slightly negative local time, hence the
    // clamp to 0. One without a duration plays, gets its single tick and finishes in the same
    // pass.
    e->tick(ctx, last ? e->duration() : float(std::max(0.0, local)));
    if (generation != generation_) return;
    if (last)
      r.finished = true;
    else
      running = true;
  }
  if (!running) playing_ = false;
}

void FeedbackPlayer::update() {
  if (playing_) advanceTo(now() - playedAt_);
}

void FeedbackPlayer::stopFeedbacks() {
  if (!playing_) return;
  playing_ = false;
  ++generation_;
  if (isDestroyed()) return;
  // Taken out of the member first, so the loop keeps its own list even if an element's stop()
  // starts a new play that refills runs_.
  const auto runs = std::move(runs_);
  runs_.clear();
  FeedbackContext ctx{gameObject()};
  for (size_t i = 0; i < runs.size() && i < feedbacks.size(); ++i)
    if (runs[i].started && !runs[i].finished && feedbacks[i].element)
      feedbacks[i].element->stop(ctx);
}

void FeedbackPlayer::onDisable() { stopFeedbacks(); }

}  // namespace engine::feedback
