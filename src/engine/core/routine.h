#pragma once
// Routine: a timed sequence written as a C++20 coroutine, owned by a component.
//
//   engine::Routine Countdown() {
//     for (int i = 3; i > 0; --i) { Show(i); co_await engine::WaitForSeconds(1); }
//     co_await engine::WaitUntil([this] { return ready_; });
//   }
//   ... StartRoutine(Countdown());
//
// Rules:
// - StartRoutine runs the routine at once up to its first co_await.
// - Waits resume in the frame loop: game seconds, real seconds, NextFrame and WaitUntil after
//   Update; WaitForFixedUpdate after each physics step; WaitForEndOfFrame after rendering.
//   A frame-phase wait never resumes in the frame it began.
// - Game-second waits use the scaled clock: a time scale of 0 freezes them. Real-second waits
//   do not.
// - co_await OtherRoutine() runs the inner routine to its end before going on.
// - StopAllRoutines(), disabling the owner or destroying it ends its routines at their current
//   wait; the code after that wait never runs. A routine that stops itself runs on until its
//   next co_await.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/core/handle.h"

namespace engine {

class Component;

namespace detail {
enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Condition };
struct RoutineEntry;
/// The entry of the routine being resumed right now (nullptr outside routines).
RoutineEntry* CurrentRoutineEntry();
void SetWait(RoutineEntry* entry, std::coroutine_handle<> h, WaitKind kind, double value,
             std::function<bool()> condition);
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine from another one runs it to completion first.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// ---- awaitables ----

struct WaitForSeconds {  // game seconds (scaled)
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the first frame (after the current one) in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the first frame (after the current one) in which the condition no longer holds.
inline WaitUntil WaitWhile(std::function<bool()> c) {
  return WaitUntil([c = std::move(c)] { return !c(); });
}

// ---- the scheduler, driven by the frame loop ----

using RoutineId = std::uint64_t;

class Routines {
 public:
  enum class Phase { Frame, FixedStep, EndOfFrame };
  /// Starts a routine owned by a component (see Component::StartRoutine).
  static RoutineId Start(Component* owner, Routine routine);
  static void Stop(RoutineId id);
  static void StopAll(const Component* owner);
  static void Resume(Phase phase);
  static std::size_t Count();
  /// Destroys every routine (engine shutdown and tests).
  static void Clear();
};

}  // namespace engine
