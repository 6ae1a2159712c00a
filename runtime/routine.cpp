/*
 * Turns each co_await into a note on the routine's promise: the kind of wait, plus a deadline, a
 * condition or a child where it needs one. The awaiter always suspends, so control goes back to
 * whoever resumed the routine, and the scheduler later reads the note to decide when to go on.
 * Without a current engine, times and counts are taken as 0.
 */
#include "runtime/routine.h"

#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg {
namespace {

const TimeState* CurrentTime() {
  Engine* e = Engine::TryCurrent();
  return e ? &e->time() : nullptr;
}

uint64_t ScheduledFixedSteps() {
  const TimeState* t = CurrentTime();
  return t ? t->fixedStepCount : 0;
}

}  // namespace

// Swallowing the exception lets the coroutine reach its final suspend, so the scheduler sees it as
// done; a routine awaiting it then goes on as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    LogError(std::string("routine: ended by an exception: ") + ex.what());
  } catch (...) {
    LogError("routine: ended by an unknown exception");
  }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  const TimeState* t = CurrentTime();
  wait = WaitKind::Seconds;
  // An absolute time: a 0.5 second wait made at 2.0 is due at 2.5.
  until = (t ? t->time : 0) + w.seconds;
  frame = t ? t->frameCount : 0;
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  const TimeState* t = CurrentTime();
  wait = WaitKind::Realtime;
  until = (t ? t->unscaledTime : 0) + w.seconds;
  frame = t ? t->frameCount : 0;
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForNextFrame) {
  const TimeState* t = CurrentTime();
  wait = WaitKind::NextFrame;
  frame = t ? t->frameCount : 0;
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine childRoutine) {
  // Release takes the frame from the Routine, whose destructor would otherwise destroy it. An
  // empty routine just waits for the next frame.
  child = childRoutine.Release();
  wait = child ? WaitKind::Child : WaitKind::NextFrame;
  const TimeState* t = CurrentTime();
  frame = t ? t->frameCount : 0;
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  const TimeState* t = CurrentTime();
  wait = WaitKind::EndOfFrame;
  frame = t ? t->frameCount : 0;
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
  wait = WaitKind::FixedUpdate;
  frame = ScheduledFixedSteps();
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  const TimeState* t = CurrentTime();
  wait = WaitKind::Until;
  condition = std::move(w.condition);
  frame = t ? t->frameCount : 0;
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  return await_transform(WaitUntil{[c = std::move(w.condition)] { return !c(); }});
}

}  // namespace mg
