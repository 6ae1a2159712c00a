/*
 * Runs coroutines and delayed calls for the frame loop. A pass asks Ready about each entry's
 * innermost routine, and Advance resumes it until it waits, ends or is stopped, moving straight
 * into nested routines and back out. Stopped entries are only marked; Sweep frees them once
 * passDepth_ is back at 0, because destroying a running coroutine's frame is undefined behaviour
 * and erasing would shift entries under a loop. Delayed calls are likewise marked first and erased
 * later.
 */
#include "runtime/scheduler.h"

#include <algorithm>

#include "runtime/engine.h"

namespace mg {
namespace {

Routine::Handle Deepest(Routine::Handle h) {
  while (h.promise().wait == WaitKind::Child && h.promise().child) h = h.promise().child;
  return h;
}

const TimeState& Now() { return Engine::Current().time(); }

// Float frame times add up a hair short of round numbers (25 × 0.02f < 0.5).
constexpr double kTimeSlack = 1e-5;

}  // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (Entry& e : entries_) DestroyChain(e.handle);
  entries_.clear();
  invokes_.clear();
}

// Destroys the innermost frame first: for A awaiting B awaiting C the order is C, B, A, as a
// nested frame may hold references into its caller's.
void Scheduler::DestroyChain(Routine::Handle h) {
  std::vector<Routine::Handle> chain;
  for (; h; h = h.promise().wait == WaitKind::Child ? h.promise().child : Routine::Handle{}) chain.push_back(h);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

RoutineHandle Scheduler::Start(ObjectId owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  entries_.push_back({nextId_++, owner, h});
  Entry& e = entries_.back();
  uint64_t id = e.id;
  // The raised depth keeps a Stop made by the routine itself from sweeping its frame while it
  // runs.
  ++passDepth_;
  Advance(e);
  --passDepth_;
  if (passDepth_ == 0 && needsSweep_) Sweep();
  return {id};
}

void Scheduler::Advance(Entry& e) {
  for (;;) {
    Routine::Handle deepest = Deepest(e.handle);
    deepest.promise().wait = WaitKind::None;
    deepest.resume();
    // Stopped during its own resume: its frames stay as they are until the sweep.
    if (e.stopped) return;
    if (!deepest.done()) {
      if (deepest.promise().wait == WaitKind::Child) continue;  // a nested routine starts at once
      return;
    }
    if (deepest == e.handle) {
      e.stopped = true;
      needsSweep_ = true;
      return;
    }
    // A nested routine ended: its caller goes on at once, in the same pass.
    Routine::Handle parent = e.handle;
    while (parent.promise().child != deepest) parent = parent.promise().child;
    deepest.destroy();
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
  }
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (Entry& e : entries_)
    if (e.id == handle.id && !e.stopped) {
      e.stopped = true;
      needsSweep_ = true;
    }
  if (passDepth_ == 0) Sweep();
}

void Scheduler::StopAll(ObjectId owner) {
  for (Entry& e : entries_)
    if (e.owner == owner && !e.stopped) {
      e.stopped = true;
      needsSweep_ = true;
    }
  if (passDepth_ == 0) Sweep();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  for (const Entry& e : entries_)
    if (e.id == handle.id) return !e.stopped;
  return false;
}

size_t Scheduler::routineCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool Scheduler::Ready(const Entry& e, Pass pass) const {
  const auto& p = Deepest(e.handle).promise();
  const TimeState& t = Now();
  switch (pass) {
    case Pass::Fixed:
      return p.wait == WaitKind::FixedUpdate && t.fixedStepCount > p.frame;
    case Pass::EndOfFrame:
      return p.wait == WaitKind::EndOfFrame;
    case Pass::Due:
      // Every wait made in a frame is first looked at in the next one.
      if (t.frameCount <= p.frame) return false;
      switch (p.wait) {
        // With until at 0.5, a time of 0.499995 plus the slack gives 0.500005 and is ready.
        case WaitKind::Seconds: return t.time + kTimeSlack >= p.until;
        case WaitKind::Realtime: return t.unscaledTime + kTimeSlack >= p.until;
        case WaitKind::NextFrame: return true;
        case WaitKind::None: return true;
        case WaitKind::Until: return !p.condition || p.condition();
        default: return false;
      }
  }
  return false;
}

void Scheduler::RunPass(Pass pass) {
  ++passDepth_;
  // Taken up front, so routines started during the pass, which have already run to their first
  // wait, are left for a later one.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.stopped) continue;
    if (!Object::Resolve(e.owner)) {
      e.stopped = true;
      needsSweep_ = true;
      continue;
    }
    if (Ready(e, pass)) Advance(e);
  }
  --passDepth_;
  if (passDepth_ == 0 && needsSweep_) Sweep();
}

void Scheduler::RunFixed() { RunPass(Pass::Fixed); }
void Scheduler::RunEndOfFrame() { RunPass(Pass::EndOfFrame); }

void Scheduler::RunDue() {
  RunPass(Pass::Due);

  const TimeState& t = Now();
  std::vector<size_t> due;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    DelayedCall& d = invokes_[i];
    if (d.cancelled) continue;
    if (!Object::Resolve(d.owner)) {
      d.cancelled = true;
      continue;
    }
    if (t.time + kTimeSlack >= d.due && t.frameCount > d.madeInFrame) due.push_back(i);
  }
  // Equal due times run in the order they were invoked. The indices stay valid while the calls
  // run, since Invoke only appends and CancelInvoke only marks.
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    const DelayedCall &x = invokes_[a], &y = invokes_[b];
    return x.due != y.due ? x.due < y.due : x.serial < y.serial;
  });
  ++passDepth_;
  for (size_t i : due) {
    DelayedCall& d = invokes_[i];
    // An earlier call in this list may have cancelled this one or destroyed its owner.
    if (d.cancelled || !Object::Resolve(d.owner)) continue;
    std::function<void()> fn = d.fn;
    // The entry is updated before fn runs, so inside a one-time call IsInvoking no longer finds
    // it, and a CancelInvoke made there on a repeating one holds.
    if (d.rate < 0) {
      d.cancelled = true;
    } else {
      // Steps from the planned time, not the actual one: due at 1.0 with rate 0.5 and run at 1.02,
      // the next is at 1.5. A repeat that fell behind catches up by one run a frame. Rate 0 runs
      // once every frame.
      d.due = d.rate > 0 ? d.due + d.rate : t.time;
      d.madeInFrame = t.frameCount;
    }
    if (fn) fn();
  }
  --passDepth_;
  if (passDepth_ == 0) {
    std::erase_if(invokes_, [](const DelayedCall& d) { return d.cancelled; });
    if (needsSweep_) Sweep();
  }
}

// due is an absolute scaled time, compared with TimeState's time; the recorded frame keeps the
// call from running before the next one.
void Scheduler::Invoke(ObjectId owner, std::string name, double due, double rate, std::function<void()> fn) {
  const TimeState& t = Now();
  invokes_.push_back({nextSerial_++, owner, std::move(name), due, rate, t.frameCount, std::move(fn), false});
}

// Only marks, because RunDue may be holding indices into invokes_. The entries go when an
// outermost RunDue ends, so invokeCount still includes them until then.
void Scheduler::CancelInvoke(ObjectId owner, std::string_view name) {
  for (DelayedCall& d : invokes_)
    if (d.owner == owner && (name.empty() || d.name == name)) d.cancelled = true;
}

bool Scheduler::IsInvoking(ObjectId owner, std::string_view name) const {
  for (const DelayedCall& d : invokes_)
    if (!d.cancelled && d.owner == owner && (name.empty() || d.name == name)) return true;
  return false;
}

void Scheduler::Sweep() {
  needsSweep_ = false;
  std::erase_if(entries_, [](Entry& e) {
    if (!e.stopped) return false;
    DestroyChain(e.handle);
    return true;
  });
}

}  // namespace mg
