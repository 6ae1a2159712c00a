#pragma once
// Step-wise routines as C++20 coroutines. A routine is a function returning Routine that
// co_awaits one of the waits below (or another Routine, which runs to its end first):
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { Show(false); co_await WaitForSeconds{0.1f}; Show(true); }
//   }
//   StartCoroutine(Blink());
//
// The scheduler (scheduler.h) owns the running routines and resumes them at the points of
// the frame loop that their waits name.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "runtime/coroutine_std.h"

namespace mg {

struct WaitForSeconds { float seconds; };          // scaled time
struct WaitForSecondsRealtime { float seconds; };  // unscaled time
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedUpdate, Until, Child };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;              // Seconds / Realtime: time at which to resume
    uint64_t frame = 0;            // frame count the wait was made in (fixed-step count for FixedUpdate)
    std::function<bool()> condition;  // Until: resume when true
    Handle child;                  // Child: a nested routine that must end first

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();  // logs and ends the routine; never escapes into a frame

    struct Awaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(WaitForNextFrame);
    Awaiter await_transform(WaitForEndOfFrame);
    Awaiter await_transform(WaitForFixedUpdate);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(Routine child);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

// Names one started routine; empty when it could not start.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace mg
