#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class CoroutineScheduler;
struct CoroutineState;

// What a parked timed sequence waits for.
enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Sequence };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  long long sinceFrame = 0;
  std::function<bool()> predicate;
  std::weak_ptr<CoroutineState> sequence;
};

// The return type of a timed sequence: a C++20 coroutine driven by the engine's scheduler.
//   engine::Coroutine Blink() { co_await engine::WaitForSeconds(0.5f); ... }
class [[nodiscard]] Coroutine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Coroutine() { reset(); }
  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return bool(handle_); }

  // Awaiting a sequence runs it as a sub-sequence of the awaiting one and resumes when it ends.
  struct SubAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  SubAwaiter operator co_await() && { return SubAwaiter{release()}; }

 private:
  void reset() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }
  Handle handle_;
};

// A weak handle to a started sequence.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(std::weak_ptr<CoroutineState> s) : state_(std::move(s)) {}
  bool isRunning() const;
  explicit operator bool() const { return isRunning(); }
  const std::weak_ptr<CoroutineState>& state() const { return state_; }
  // Awaiting a handle waits until that sequence has ended.
  struct Awaiter {
    std::weak_ptr<CoroutineState> target;
    bool await_ready() const noexcept;
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  std::weak_ptr<CoroutineState> state_;
};

// Awaitables.
struct WaitForSeconds {  // game time: stretches with the time scale
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {  // unscaled time
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};

struct CoroutineState {
  Coroutine::Handle handle;
  Component* owner = nullptr;  // cleared when the owner stops it; never dereferenced after that
  std::weak_ptr<CoroutineState> parent;  // set for sub-sequences: they stop with their parent
  bool running = false;                  // inside resume()
  bool finished = false;
  bool stopRequested = false;
};

// Runs every timed sequence of one engine. Sequences resume at fixed points of the frame loop.
class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // Starts a sequence at once: it runs until its first wait.
  CoroutineHandle start(Coroutine routine, Component* owner);
  void stop(const CoroutineHandle& handle);
  void stopAllOf(const Component* owner);
  void stopAll();
  size_t runningCount() const;

  // Frame-loop phases.
  void runUpdatePhase(double gameTime, double realTime, long long frame);
  void runEndOfFramePhase(long long frame);

  // Used by the awaitables and sub-sequences.
  std::shared_ptr<CoroutineState> startChild(Coroutine::Handle child, Coroutine::Handle parent);
  static CoroutineScheduler* current();

 private:
  friend class Engine;
  void resume(const std::shared_ptr<CoroutineState>& s);
  bool isReady(const CoroutineState& s, bool endOfFrame, double gameTime, double realTime,
               long long frame) const;
  void finish(const std::shared_ptr<CoroutineState>& s);
  void compact();
  std::shared_ptr<CoroutineState> findByHandle(Coroutine::Handle h) const;

  std::vector<std::shared_ptr<CoroutineState>> states_;
  bool endOfFramePhase_ = false;
};

}  // namespace engine
