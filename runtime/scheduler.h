#pragma once
// Runs the step-wise routines and the delayed calls of every component. Each entry holds its
// owner's id and ends quietly when the owner is gone. The frame loop calls the Run* passes at
// the points its waits name; an entry added or re-armed during a pass waits for the next one.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/object.h"
#include "runtime/routine.h"

namespace mg {

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(ObjectId owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(ObjectId owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t routineCount() const;

  void Invoke(ObjectId owner, std::string name, double due, double rate, std::function<void()> fn);
  void CancelInvoke(ObjectId owner, std::string_view name);  // empty name: all of owner's
  bool IsInvoking(ObjectId owner, std::string_view name) const;
  size_t invokeCount() const { return invokes_.size(); }

  // Frame passes.
  void RunFixed();       // routines waiting for the fixed step
  void RunDue();         // timed, next-frame and condition waits; delayed calls
  void RunEndOfFrame();  // routines waiting for the end of the frame
  // Drops everything (engine shutdown).
  void Clear();

 private:
  struct Entry {
    uint64_t id = 0;
    ObjectId owner;
    Routine::Handle handle;
    bool stopped = false;
  };
  struct DelayedCall {
    uint64_t serial = 0;
    ObjectId owner;
    std::string name;
    double due = 0;
    double rate = -1;  // < 0: once
    uint64_t madeInFrame = 0;
    std::function<void()> fn;
    bool cancelled = false;
  };
  enum class Pass { Fixed, Due, EndOfFrame };

  void Advance(Entry& e);
  bool Ready(const Entry& e, Pass pass) const;
  void RunPass(Pass pass);
  void Sweep();
  static void DestroyChain(Routine::Handle h);

  // Deques keep references valid while a routine started inside a pass appends an entry.
  std::deque<Entry> entries_;
  std::deque<DelayedCall> invokes_;
  uint64_t nextId_ = 1;
  uint64_t nextSerial_ = 1;
  int passDepth_ = 0;
  bool needsSweep_ = false;
};

}  // namespace mg
