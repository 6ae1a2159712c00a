/*
 * Implements the tween and sequence handles, which hold just an id and look up their node in its
 * manager on each call. A handle whose tween is gone therefore does nothing or returns a neutral
 * value such as 0 or false. The setters change the node directly, some of them just until the
 * tween has started. Sequences place children at start times measured from their own beginning,
 * using the current length to append and lastPlaced to join.
 */
#include "runtime/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/log.h"
#include "runtime/tween/tween_manager.h"

namespace mg {
namespace {

TweenManager* ManagerOf(TweenId id) { return id.IsNull() ? nullptr : TweenManager::FromSerial(id.manager); }

// Negative, infinite and NaN times are logged and become 0, so they can't spoil a sequence's start
// times.
double SafeSeconds(float s, const char* what) {
  if (std::isfinite(s) && s >= 0) return s;
  LogError(std::string("tween: invalid ") + what + " " + std::to_string(s) + ", using 0");
  return 0;
}

// Pausing a sequence pauses what is inside it, since the flag is looked for on the node and then
// on its parents.
bool IsPausedChain(const TweenNode* n) {
  for (; n; n = n->parent)
    if (n->paused) return true;
  return false;
}

void PlaceCallback(TweenManager& m, TweenNode* seq, double at, std::function<void()> fn) {
  // A callback is a tween of zero length with nothing to animate, whose completion runs the
  // function.
  Tween call = m.Create(nullptr, nullptr, 0).OnComplete(std::move(fn));
  double last = seq->lastPlaced;  // a callback is nothing to Join onto
  m.PlaceChild(seq, m.Find(call.id()), at);
  seq->lastPlaced = last;
}

}  // namespace

TweenNode* TweenBase::Node() const {
  TweenManager* m = ManagerOf(id_);
  return m ? m->Find(id_) : nullptr;
}

bool TweenBase::IsActive() const { return Node() != nullptr; }

bool TweenBase::IsPlaying() const {
  TweenNode* n = Node();
  return n && n->started && !n->complete && !IsPausedChain(n);
}

bool TweenBase::IsPaused() const {
  TweenNode* n = Node();
  return n && IsPausedChain(n);
}

float TweenBase::Duration(bool includeLoops) const {
  TweenNode* n = Node();
  if (!n) return 0;
  TweenManager* m = ManagerOf(id_);
  double d = m->DurationOf(n);
  if (!includeLoops) return static_cast<float>(d);
  // -1 stands for endless. Otherwise one pass is multiplied by the loops: 0.5 seconds looped 4
  // times gives 2.
  if (n->loops < 0) return -1;
  return static_cast<float>(d * std::max(n->loops, 1));
}

float TweenBase::Elapsed() const {
  TweenNode* n = Node();
  // The node's position includes the delay, so it is subtracted, and the result stays 0 while the
  // delay runs.
  return n ? static_cast<float>(std::max(0.0, n->position - n->delay)) : 0.0f;
}

int TweenBase::CompletedLoops() const {
  TweenNode* n = Node();
  if (!n) return 0;
  // A finished tween reports its full loop count, and an endless one that was completed reports 1.
  return n->complete ? std::max(n->loops, 1) : n->loop;
}

void TweenBase::Kill(bool complete) const {
  if (TweenNode* n = Node()) ManagerOf(id_)->KillNode(n, complete);
}

void TweenBase::Pause() const {
  TweenNode* n = Node();
  // A tween inside a sequence can't be paused or resumed by itself; the call is ignored and the
  // sequence has to be paused.
  if (n && !n->parent) n->paused = true;
}

void TweenBase::Play() const {
  TweenNode* n = Node();
  if (n && !n->parent) n->paused = false;
}

void TweenBase::DoSetEase(Ease e) const {
  if (TweenNode* n = Node()) n->ease = e;
}

void TweenBase::DoSetDelay(float seconds) const {
  // Ignored once the tween has started, because Elapsed and the timeline already count the delay.
  if (TweenNode* n = Node(); n && !n->started) n->delay = SafeSeconds(seconds, "delay");
}

void TweenBase::DoSetLoops(int loops, LoopType type) const {
  TweenNode* n = Node();
  if (!n) return;
  // Zero means one pass and anything below -1 means endless.
  if (loops == 0) loops = 1;
  if (loops < -1) loops = -1;
  // An endless child would give its sequence no end, so it is cut to one pass.
  if (loops < 0 && n->parent) {
    LogError("tween: endless loops inside a sequence play once");
    loops = 1;
  }
  n->loops = loops;
  n->loopType = type;
}

void TweenBase::DoSetRelative(bool on) const {
  if (TweenNode* n = Node(); n && !n->started) n->relative = on;
}

void TweenBase::DoSetUpdate(bool ignoreTimeScale) const {
  if (TweenNode* n = Node()) n->unscaled = ignoreTimeScale;
}

void TweenBase::DoSetTarget(const Object* target) const {
  // A null target clears the link by storing an empty id.
  if (TweenNode* n = Node()) n->target = target ? target->GetId() : ObjectId{};
}

// There is one slot per hook, so setting it again replaces the earlier function.
void TweenBase::DoSetHook(Hook hook, std::function<void()> fn) const {
  TweenNode* n = Node();
  if (!n) return;
  switch (hook) {
    case Hook::Start: n->onStart = std::move(fn); break;
    case Hook::Update: n->onUpdate = std::move(fn); break;
    case Hook::StepComplete: n->onStepComplete = std::move(fn); break;
    case Hook::Complete: n->onComplete = std::move(fn); break;
    case Hook::Kill: n->onKill = std::move(fn); break;
  }
}

void Sequence::PlaceChild(Place where, float at, TweenId child) const {
  TweenNode* seq = Node();
  if (!seq) return;
  TweenManager* m = ManagerOf(id_);
  if (child.manager != id_.manager) {
    LogError("tween: a sequence takes tweens of its own manager only");
    return;
  }
  TweenNode* c = m->Find(child);
  switch (where) {
    // Append starts at the sequence's current end, Join at the start of the tween placed last.
    // After appending 1-second A and then B, B starts at 1, and a joined C also starts at 1.
    case Place::Append: m->PlaceChild(seq, c, m->DurationOf(seq)); break;
    case Place::Join: m->PlaceChild(seq, c, seq->lastPlaced); break;
    case Place::Insert: m->PlaceChild(seq, c, SafeSeconds(at, "insert time")); break;
    case Place::Prepend: {
      if (!c) {
        m->PlaceChild(seq, c, 0);  // logs
        return;
      }
      double span = m->FullDurationOf(c);
      // An endless child has no finite span, so its delay plus one pass is used to make room.
      if (!std::isfinite(span)) span = c->delay + m->DurationOf(c);
      // The existing children move before the new one is placed, so that it stays at 0 itself.
      // Prepending 0.5 seconds turns starts of 0 and 1 into 0.5 and 1.5.
      for (TweenNode::Child& k : seq->children) k.start += span;
      if (seq->extent > 0) seq->extent += span;
      double last = seq->lastPlaced;
      if (!m->PlaceChild(seq, c, 0)) {
        for (TweenNode::Child& k : seq->children) k.start -= span;  // undo the shift
        if (seq->extent > 0) seq->extent -= span;
        return;
      }
      // Join keeps referring to the same tween as before the prepend, at its shifted start.
      seq->lastPlaced = last + span;
      break;
    }
  }
}

// The returned handle names the same node, so chained calls all edit one sequence.
Sequence Sequence::Append(const TweenBase& t) const { PlaceChild(Place::Append, 0, t.id()); return *this; }
Sequence Sequence::Join(const TweenBase& t) const { PlaceChild(Place::Join, 0, t.id()); return *this; }
Sequence Sequence::Insert(float atSeconds, const TweenBase& t) const {
  PlaceChild(Place::Insert, atSeconds, t.id());
  return *this;
}
Sequence Sequence::Prepend(const TweenBase& t) const { PlaceChild(Place::Prepend, 0, t.id()); return *this; }

Sequence Sequence::AppendInterval(float seconds) const {
  TweenNode* seq = Node();
  if (!seq) return *this;
  // A pause has no child; it just lengthens the extent, and the next Append starts after it.
  seq->extent = ManagerOf(id_)->DurationOf(seq) + SafeSeconds(seconds, "interval");
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  TweenNode* seq = Node();
  if (!seq) return *this;
  double s = SafeSeconds(seconds, "interval");
  // The length is taken before the starts move, so the new extent is the old length plus the
  // pause: 2 and 0.5 give 2.5.
  double length = ManagerOf(id_)->DurationOf(seq);
  for (TweenNode::Child& k : seq->children) k.start += s;
  seq->extent = length + s;
  seq->lastPlaced += s;
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
  if (TweenNode* seq = Node()) {
    TweenManager* m = ManagerOf(id_);
    PlaceCallback(*m, seq, m->DurationOf(seq), std::move(fn));
  }
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
  // The time is checked after the node is found, so a dead sequence logs nothing.
  if (TweenNode* seq = Node()) PlaceCallback(*ManagerOf(id_), seq, SafeSeconds(atSeconds, "callback time"), std::move(fn));
  return *this;
}

}  // namespace mg
