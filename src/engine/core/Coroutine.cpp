/*
 * Runs timed sequences as C++20 coroutines polled once or more per frame. An awaitable's
 * await_suspend records in the promise what the sequence waits for; the update and end-of-frame
 * phases test those records and resume whatever is due. Finishing a sequence only marks its state,
 * and compact() drops it from the shared list after a phase. The list therefore only grows during
 * a pass, and the index loops stay valid when sequences start or stop others.
 */
#include "engine/core/Coroutine.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
WaitState& waitOf(Coroutine::Handle h) { return h.promise().wait; }
long long frameNow() { return Engine::current() ? Engine::current()->time().frameCount() : 0; }
}  // namespace

bool CoroutineHandle::isRunning() const {
  auto s = state_.lock();
  return s && !s->finished;
}

bool CoroutineHandle::Awaiter::await_ready() const noexcept {
  auto s = target.lock();
  return !s || s->finished;
}

void CoroutineHandle::Awaiter::await_suspend(Coroutine::Handle h) const {
  auto& w = waitOf(h);
  w = {};
  w.kind = WaitKind::Sequence;
  w.sequence = target;
}

// Returning false lets the parent carry on without suspending. The child runs to its first wait
// inside startChild(), so the parent's wait is recorded only if something is left to wait for.
bool Coroutine::SubAwaiter::await_suspend(Handle parent) {
  auto* sched = CoroutineScheduler::current();
  if (!sched) {
    // The awaiter owns the released handle, so without a scheduler to take it the frame must be
    // destroyed here; the child never runs.
    child.destroy();
    return false;
  }
  auto s = sched->startChild(child, parent);
  if (!s || s->finished) return false;  // ended at once: carry on without waiting
  auto& w = waitOf(parent);
  w = {};
  w.kind = WaitKind::Sequence;
  w.sequence = s;
  return true;
}

// Stores an absolute deadline: 0.5 seconds awaited at time 2.0 gives until = 2.5. The recorded
// frame makes even a zero wait last until a later frame.
void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
  auto& w = waitOf(h);
  w = {};
  w.kind = WaitKind::GameSeconds;
  w.until = (Engine::current() ? Engine::current()->time().time() : 0.0) + seconds;
  w.sinceFrame = frameNow();
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
  auto& w = waitOf(h);
  w = {};
  w.kind = WaitKind::RealSeconds;
  w.until = (Engine::current() ? Engine::current()->time().unscaledTime() : 0.0) + seconds;
  w.sinceFrame = frameNow();
}

void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const {
  auto& w = waitOf(h);
  w = {};
  w.kind = WaitKind::EndOfFrame;
  w.sinceFrame = frameNow();
}

void NextFrame::await_suspend(Coroutine::Handle h) const {
  auto& w = waitOf(h);
  w = {};
  w.kind = WaitKind::NextFrame;
  w.sinceFrame = frameNow();
}

// Reached only when await_ready() found the predicate false; the next test comes in a later frame.
void WaitUntil::await_suspend(Coroutine::Handle h) const {
  auto& w = waitOf(h);
  w = {};
  w.kind = WaitKind::Until;
  w.predicate = predicate;
  w.sinceFrame = frameNow();
}

CoroutineScheduler::~CoroutineScheduler() {
  stopAll();
  compact();
}

CoroutineScheduler* CoroutineScheduler::current() {
  return Engine::current() ? &Engine::current()->coroutines() : nullptr;
}

// Takes the frame over from the routine; an empty routine yields an empty handle. The state is
// listed before it first runs, because a sub-sequence awaited at once looks its parent up in the
// list.
CoroutineHandle CoroutineScheduler::start(Coroutine routine, Component* owner) {
  auto h = routine.release();
  if (!h) return {};
  auto s = std::make_shared<CoroutineState>();
  s->handle = h;
  s->owner = owner;
  states_.push_back(s);
  resume(s);
  return CoroutineHandle(s);
}

// The child inherits the parent's owner, so stopAllOf() reaches both.
std::shared_ptr<CoroutineState> CoroutineScheduler::startChild(Coroutine::Handle child,
                                                               Coroutine::Handle parent) {
  auto p = findByHandle(parent);
  auto s = std::make_shared<CoroutineState>();
  s->handle = child;
  s->owner = p ? p->owner : nullptr;
  s->parent = p;
  states_.push_back(s);
  resume(s);
  return s;
}

std::shared_ptr<CoroutineState> CoroutineScheduler::findByHandle(Coroutine::Handle h) const {
  for (auto& s : states_)
    if (s->handle == h) return s;
  return nullptr;
}

void CoroutineScheduler::resume(const std::shared_ptr<CoroutineState>& s) {
  if (s->finished || s->stopRequested) return;
  waitOf(s->handle) = {};
  // While this is set, finish() marks the state but leaves the frame alone, so a sequence can stop
  // itself without destroying the code it is executing. compact() frees that frame later.
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (auto err = s->handle.promise().error) {
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& e) {
      spdlog::error("timed sequence stopped by an error: {}", e.what());
    } catch (...) {
      spdlog::error("timed sequence stopped by an unknown error");
    }
    finish(s);
    return;
  }
  if (s->handle.done() || s->stopRequested) finish(s);
}

// Marks the state before destroying the frame, so repeated or nested calls return at once.
void CoroutineScheduler::finish(const std::shared_ptr<CoroutineState>& s) {
  if (s->finished) return;
  s->finished = true;
  s->owner = nullptr;
  if (!s->running && s->handle) {
    s->handle.destroy();
    s->handle = {};
  }
  // Sub-sequences end with their parent.
  for (size_t i = 0; i < states_.size(); ++i) {
    auto c = states_[i];
    if (!c->finished && c->parent.lock() == s) {
      c->stopRequested = true;
      finish(c);
    }
  }
}

void CoroutineScheduler::stop(const CoroutineHandle& handle) {
  if (auto s = handle.state().lock()) {
    s->stopRequested = true;
    finish(s);
  }
}

void CoroutineScheduler::stopAllOf(const Component* owner) {
  if (!owner) return;
  // The size is reread and each state held by a copy, since destroying a frame runs destructors
  // that may add sequences.
  for (size_t i = 0; i < states_.size(); ++i) {
    auto s = states_[i];
    if (!s->finished && s->owner == owner) {
      s->stopRequested = true;
      finish(s);
    }
  }
}

void CoroutineScheduler::stopAll() {
  for (size_t i = 0; i < states_.size(); ++i) {
    auto s = states_[i];
    if (!s->finished) {
      s->stopRequested = true;
      finish(s);
    }
  }
}

size_t CoroutineScheduler::runningCount() const {
  return size_t(
      std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->finished; }));
}

bool CoroutineScheduler::isReady(const CoroutineState& s, bool endOfFrame, double gameTime,
                                 double realTime, long long frame) const {
  const WaitState& w = s.handle.promise().wait;
  // The end-of-frame phase accepts no other kind, so a parent whose child ends there resumes in
  // the next update phase.
  if (endOfFrame) return w.kind == WaitKind::EndOfFrame && w.sinceFrame <= frame;
  switch (w.kind) {
    case WaitKind::None:
      return false;
    case WaitKind::NextFrame:
      return frame > w.sinceFrame;
    case WaitKind::GameSeconds:
      // The small tolerance absorbs rounding in summed frame times: 2.4999995 already meets a
      // deadline of 2.5.
      return frame > w.sinceFrame && gameTime >= w.until - 1e-6;
    case WaitKind::RealSeconds:
      return frame > w.sinceFrame && realTime >= w.until - 1e-6;
    case WaitKind::Until:
      return frame > w.sinceFrame && w.predicate && w.predicate();
    case WaitKind::Sequence: {
      auto t = w.sequence.lock();
      // An expired state has been compacted away, which counts as ended. No frame check here, so
      // the parent can resume in the frame its child ends.
      return !t || t->finished;
    }
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void CoroutineScheduler::runUpdatePhase(double gameTime, double realTime, long long frame) {
  // Repeat while something resumed: a sequence that ends lets its waiting parent go on at once.
  for (int pass = 0; pass < 64; ++pass) {
    bool any = false;
    for (size_t i = 0; i < states_.size(); ++i) {
      auto s = states_[i];
      if (s->finished || s->running) continue;
      const bool seq = s->handle.promise().wait.kind == WaitKind::Sequence;
      // Later passes look only at sequence waits, so predicates are polled at most once per frame.
      // If a parent is listed before its child, pass 0 skips it, the child ends, and pass 1
      // resumes it.
      if ((pass == 0 || seq) && isReady(*s, false, gameTime, realTime, frame)) {
        resume(s);
        any = true;
      }
    }
    if (!any) break;
  }
  compact();
}

void CoroutineScheduler::runEndOfFramePhase(long long frame) {
  for (size_t i = 0; i < states_.size(); ++i) {
    auto s = states_[i];
    if (s->finished || s->running) continue;
    if (isReady(*s, true, 0, 0, frame)) {
      // What waits again for the end of the frame from here goes to the next frame.
      resume(s);
      if (!s->finished && s->handle) {
        auto& w = s->handle.promise().wait;
        if (w.kind == WaitKind::EndOfFrame) w.sinceFrame = frame + 1;
      }
    }
  }
  compact();
}

// Must stay outside the index loops, because erasing shifts the entries.
void CoroutineScheduler::compact() {
  for (auto& s : states_)
    if (s->finished && s->handle && !s->running) {
      s->handle.destroy();
      s->handle = {};
    }
  std::erase_if(states_, [](auto& s) { return s->finished && !s->running; });
}

}  // namespace engine
