/*
 * Steps trees of tweens through time and turns each step into property writes and callbacks. Nodes
 * live in generation-checked slots, and roots_ lists the ones to step. Update gives each running
 * root a new position through Advance, which has Locate turn it into a loop index and local time,
 * then applies the value or walks the sequence's children, whose own Advance gets time relative to
 * their start. Forward play runs callbacks, while Render sets values without them for rewinds and
 * backward loops. Ending a tween just sets flags; Sweep frees the tree after the pass over roots_.
 */
#include "runtime/tween/tween_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "runtime/log.h"

namespace mg {
namespace {

// Slack for float frame times summing to a tween's length (6 x 1/60 s is a hair under 0.1 s).
constexpr double kEpsilon = 1e-6;
// Loops crossed in one step beyond this are skipped rather than played (a huge step over a
// tiny looping sequence).
constexpr int kMaxLoopsPerStep = 1000;

struct Registry {
  std::vector<std::pair<uint32_t, TweenManager*>> live;
  // Starts at 1 so that a default TweenId, whose manager is 0, matches no manager.
  uint32_t next = 1;
};

Registry& Managers() {
  static Registry registry;
  return registry;
}

// NaN, infinite and negative frame times become 0, so a bad frame leaves positions where they
// were.
double SafeStep(float dt) { return std::isfinite(dt) && dt > 0 ? dt : 0.0; }

}  // namespace

TweenManager::TweenManager() {
  Registry& r = Managers();
  serial_ = r.next++;
  r.live.emplace_back(serial_, this);
}

TweenManager::~TweenManager() {
  Registry& r = Managers();
  // From here on FromSerial returns null for this serial, so an id that outlives the manager does
  // not lead to a destroyed one.
  std::erase_if(r.live, [this](const auto& e) { return e.second == this; });
}

TweenManager* TweenManager::FromSerial(uint32_t serial) {
  for (const auto& [s, m] : Managers().live)
    if (s == serial) return m;
  return nullptr;
}

TweenNode* TweenManager::Find(TweenId id) const {
  if (id.IsNull() || id.manager != serial_ || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  if (slot.generation != id.generation || !slot.node) return nullptr;
  TweenNode* n = slot.node.get();
  if (n->Ended()) return nullptr;
  // A vanished target is only marked on the node by a later step, but lookups must stop finding
  // the tween at once.
  if (!n->target.IsNull() && !Object::Resolve(n->target)) return nullptr;
  return n;
}

TweenNode* TweenManager::NewNode(const Object* target) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  // Each node has its own allocation, so the raw pointers in roots_ and in children stay valid
  // when slots_ grows.
  slot.node = std::make_unique<TweenNode>();
  TweenNode* n = slot.node.get();
  n->id = {serial_, index, slot.generation};
  if (target) n->target = target->GetId();
  roots_.push_back(n);
  return n;
}

Tween TweenManager::Create(const Object* target, std::unique_ptr<TweenProperty> property, float duration) {
  TweenNode* n = NewNode(target);
  n->property = property ? std::move(property) : std::make_unique<EmptyProperty>();
  if (!std::isfinite(duration) || duration < 0) {
    LogError("tween: invalid duration " + std::to_string(duration) + ", using 0");
    duration = 0;
  }
  n->duration = duration;
  return Tween(n->id);
}

Tween TweenManager::Float(const Object* owner, float from, float to, float duration,
                          std::function<void(float)> onValue) {
  // The constant getter makes Capture read from as the start value.
  return To<float>(owner, [from] { return from; }, std::move(onValue), to, duration);
}

Tween TweenManager::DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale) {
  // With zero length the tween is done on the first step past its delay: for a delay of 2, Advance
  // returns early until position reaches 2, then runs onComplete in that same step.
  return Create(owner, nullptr, 0).SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
}

Sequence TweenManager::CreateSequence(const Object* owner) {
  TweenNode* n = NewNode(owner);
  n->isSequence = true;
  return Sequence(n->id);
}

// Computed on demand, so loops or delay changed on a child after placement still count. A child at
// 1 with delay 0.5, length 2 and 3 loops ends at 1 + 0.5 + 6 = 7.5; extent keeps a trailing
// interval that no child covers.
double TweenManager::DurationOf(const TweenNode* n) const {
  if (!n->isSequence) return n->duration;
  double end = n->extent;
  for (const TweenNode::Child& c : n->children) {
    const TweenNode* k = c.node;
    end = std::max(end, c.start + k->delay + DurationOf(k) * std::max(k->loops, 1));
  }
  return end;
}

double TweenManager::FullDurationOf(const TweenNode* n) const {
  if (n->loops < 0) return std::numeric_limits<double>::infinity();
  return n->delay + DurationOf(n) * std::max(n->loops, 1);
}

bool TweenManager::TargetAlive(TweenNode* n) const {
  return n->target.IsNull() || Object::Resolve(n->target) != nullptr;
}

// Maps time since the delay to a loop and the seconds into it. With d = 0.5 and 3 loops, 1.2 gives
// loop 2 at 0.2, while 1.5 gives loop 2 at its full 0.5 and done, not the start of a fourth loop.
// A zero-length tween is done at once, in its last loop.
TweenManager::LoopPoint TweenManager::Locate(const TweenNode* n, double active, double d) const {
  int loops = n->loops == 0 ? 1 : n->loops;
  if (d <= kEpsilon) return {loops < 0 ? 0 : loops - 1, 0, true};
  if (loops > 0 && active >= loops * d - kEpsilon) return {loops - 1, d, true};
  double whole = std::floor(active / d);
  whole = std::clamp(whole, 0.0, static_cast<double>(INT_MAX - 1));
  double local = std::clamp(active - whole * d, 0.0, d);
  return {static_cast<int>(whole), local, false};
}

bool TweenManager::Fire(TweenNode* n, std::function<void()>& hook) {
  if (hook) {
    // Moved out so the callback may replace its own hook (or kill its tween) while it runs.
    std::function<void()> fn = std::move(hook);
    hook = nullptr;
    try {
      fn();
    } catch (const std::exception& e) {
      LogError(std::string("tween: a callback threw: ") + e.what());
    } catch (...) {
      LogError("tween: a callback threw");
    }
    // Put back unless the callback installed a new one, since hooks such as onUpdate run again on
    // later steps.
    if (!hook) hook = std::move(fn);
  }
  return !n->Ended();
}

// Loop index shapes the progress: in Incremental, loop 2 at eased 0.5 gives 2.5, so a value going
// from 0 to 10 is set to 25. A zero-length tween counts as being at its end.
void TweenManager::ApplyAt(TweenNode* n, const LoopPoint& p, double d) {
  if (!n->property) return;
  double t = d > kEpsilon ? p.local / d : 1.0;
  // Time is reversed before easing, so the way back retraces the same curve.
  if (n->loopType == LoopType::Yoyo && (p.loop & 1)) t = 1 - t;
  float progress = EvaluateEase(n->ease, static_cast<float>(t));
  if (n->loopType == LoopType::Incremental) progress += static_cast<float>(p.loop);
  n->property->Apply(progress);
}

void TweenManager::Advance(TweenNode* n, double position) {
  if (n->Ended() || n->complete) return;
  if (!TargetAlive(n)) {
    n->dead = true;
    return;
  }
  n->position = position;
  if (position < n->delay) return;
  if (!n->started) {
    // Stays set when a sequence loops, so the start value is captured and onStart runs only on the
    // first pass.
    n->started = true;
    if (n->property) n->property->Capture(n->relative);
    if (!Fire(n, n->onStart)) return;
  }
  double d = DurationOf(n);
  LoopPoint p = Locate(n, position - n->delay, d);
  // Read before the step because AdvanceSequence moves n->loop itself while crossing loops.
  int previousLoop = n->loop;
  if (n->isSequence) {
    if (!AdvanceSequence(n, p, d)) return;
  } else {
    ApplyAt(n, p, d);
  }
  // Values may be written by user code (value tweens), which may have ended this tween.
  if (n->Ended() || n->complete) return;
  n->loop = p.loop;
  n->local = p.local;
  if (!Fire(n, n->onUpdate) || n->complete) return;
  // Runs at most once per step, even if several loops were crossed.
  if ((p.loop > previousLoop || p.done) && !Fire(n, n->onStepComplete)) return;
  if (p.done && !n->complete) {
    // Set before the callback, so completing the tween again from inside onComplete does not
    // re-enter Advance.
    n->complete = true;
    Fire(n, n->onComplete);
  }
}

// Plays every crossed loop to its end before starting the next, so child callbacks are not lost.
// With d = 1, a step from 0.9 to 2.2 finishes loop 0, plays loop 1 whole, then plays loop 2 up to
// 0.2.
bool TweenManager::AdvanceSequence(TweenNode* seq, const LoopPoint& to, double d) {
  int loop = seq->loop;
  int crossed = 0;
  while (loop < to.loop) {
    if (!PlaySegment(seq, loop, d, d)) return false;
    ++loop;
    if (++crossed > kMaxLoopsPerStep) loop = to.loop;
    seq->loop = loop;
    seq->local = 0;
    BeginLoop(seq, loop);
    if (seq->Ended()) return false;
  }
  return PlaySegment(seq, to.loop, to.local, d);
}

bool TweenManager::PlaySegment(TweenNode* seq, int loop, double local, double d) {
  if (seq->loopType == LoopType::Yoyo && (loop & 1)) {
    RenderChildren(seq, d - local);
    return !seq->Ended();
  }
  // Indexed, not iterated: a callback may place more children while we walk.
  for (size_t i = 0; i < seq->children.size(); ++i) {
    // A copy, because placing a child from a callback can reallocate the vector.
    TweenNode::Child c = seq->children[i];
    if (local < c.start) break;
    if (c.node->Ended() || c.node->complete) continue;
    // The child's position is derived from the sequence's local time rather than summed from frame
    // times, so the two cannot drift apart.
    Advance(c.node, local - c.start);
    if (seq->Ended()) return false;
  }
  return true;
}

void TweenManager::BeginLoop(TweenNode* seq, int loop) {
  if (seq->loopType == LoopType::Yoyo) {
    // The backward loop just rendered everything back to its start values.
    if (loop & 1) return;
  } else {
    RenderChildren(seq, 0);
  }
  for (TweenNode::Child& c : seq->children) ResetPlayState(c.node);
}

// Leaves started alone: the captured start values are still needed to rewind and replay.
void TweenManager::ResetPlayState(TweenNode* n) {
  n->position = 0;
  n->loop = 0;
  n->local = 0;
  n->complete = false;
  for (TweenNode::Child& c : n->children) ResetPlayState(c.node);
}

void TweenManager::Render(TweenNode* n, double position) {
  // A node that has not started has no captured start value to show yet.
  if (n->Ended() || !n->started) return;
  if (!TargetAlive(n)) {
    n->dead = true;
    return;
  }
  double d = DurationOf(n);
  LoopPoint p = Locate(n, std::max(0.0, position - n->delay), d);
  if (n->isSequence) {
    bool backward = n->loopType == LoopType::Yoyo && (p.loop & 1);
    RenderChildren(n, backward ? d - p.local : p.local);
  } else {
    ApplyAt(n, p, d);
  }
}

void TweenManager::RenderChildren(TweenNode* seq, double at) {
  // What a forward play up to `at` shows: children not reached yet back at their start values
  // (latest first, so the earliest start wins), then the reached ones in order.
  auto& kids = seq->children;
  for (size_t i = kids.size(); i-- > 0;) {
    if (i >= kids.size()) continue;
    if (kids[i].start > at) Render(kids[i].node, 0);
  }
  for (size_t i = 0; i < kids.size(); ++i) {
    TweenNode::Child c = kids[i];
    if (c.start > at) break;
    // Capped at the child's full length, so a child already passed holds its end state.
    Render(c.node, std::min(at - c.start, FullDurationOf(c.node)));
  }
}

void TweenManager::CompleteNow(TweenNode* n) {
  if (n->Ended() || n->complete) return;
  // An endless tween completes at the end of the loop it is in.
  if (n->loops < 0) n->loops = std::max(n->loop, 0) + 1;
  Advance(n, std::max(n->position, FullDurationOf(n)));
}

void TweenManager::MarkTreeEnded(TweenNode* n, bool quiet) {
  if (n->killed) return;
  // Set before any onKill runs, so a callback that kills the same tree again returns at once.
  // Children's onKill runs before their sequence's.
  n->killed = true;
  if (quiet) n->dead = true;
  for (size_t i = 0; i < n->children.size(); ++i) MarkTreeEnded(n->children[i].node, quiet);
  if (!quiet) Fire(n, n->onKill);
}

void TweenManager::Finish(TweenNode* n) { MarkTreeEnded(n, false); }

void TweenManager::KillNode(TweenNode* n, bool complete) {
  if (!n || n->Ended()) return;
  if (complete) CompleteNow(n);
  // Callbacks run by CompleteNow may already have killed the node.
  if (n->killed) return;
  MarkTreeEnded(n, n->dead);
}

bool TweenManager::PlaceChild(TweenNode* seq, TweenNode* child, double at) {
  if (!seq || !seq->isSequence) return false;
  if (!child) {
    LogError("tween: cannot place a finished tween in a sequence");
    return false;
  }
  if (child->parent) {
    LogError("tween: a tween can be placed in one sequence only");
    return false;
  }
  if (child->started || child->position > 0) {
    LogError("tween: cannot place a tween that has already started in a sequence");
    return false;
  }
  // Placing an ancestor inside its own descendant would form a cycle, and recursive walks such as
  // DurationOf would not end.
  for (TweenNode* a = seq; a; a = a->parent) {
    if (a == child) {
      LogError("tween: a sequence cannot contain itself");
      return false;
    }
  }
  if (child->loops < 0) {
    LogError("tween: endless loops inside a sequence play once");
    child->loops = 1;
  }
  if (!std::isfinite(at) || at < 0) at = 0;
  child->parent = seq;
  auto& kids = seq->children;
  // Equal starts go after the existing ones, keeping placement order; PlaySegment and
  // RenderChildren stop at the first later start and rely on this sorting.
  auto it = std::upper_bound(kids.begin(), kids.end(), at,
                             [](double t, const TweenNode::Child& c) { return t < c.start; });
  kids.insert(it, {child, at});
  seq->lastPlaced = at;
  return true;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  if (updating_) {
    LogError("tween: Update called from inside a tween callback; ignored");
    return;
  }
  updating_ = true;
  double dt = SafeStep(deltaTime), udt = SafeStep(unscaledDeltaTime);
  // Tweens created by callbacks in this pass land after `count` and wait for the next one.
  size_t count = roots_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenNode* n = roots_[i];
    if (n->parent || n->Ended() || n->paused) continue;
    if (!TargetAlive(n)) {
      MarkTreeEnded(n, true);
      continue;
    }
    Advance(n, n->position + (n->unscaled ? udt : dt));
    // Dead is tested first so that a vanished target ends the tree without onKill. Finish does
    // nothing if a callback already killed the tween.
    if (n->dead) MarkTreeEnded(n, true);
    else if (n->complete) Finish(n);
  }
  updating_ = false;
  Sweep();
}

int TweenManager::Kill(ObjectId target, bool complete) {
  if (target.IsNull()) return 0;
  // Collected first because callbacks may create tweens and grow slots_ during the walk.
  std::vector<TweenNode*> hits;
  for (const Slot& s : slots_)
    if (s.node && !s.node->Ended() && s.node->target == target) hits.push_back(s.node.get());
  int count = 0;
  for (TweenNode* n : hits) {
    if (n->Ended()) continue;  // ended by an earlier one's callbacks
    KillNode(n, complete);
    ++count;
  }
  return count;
}

int TweenManager::KillAll(bool complete) {
  std::vector<TweenNode*> hits;
  // Roots are enough here: ending a sequence ends its children with it.
  for (TweenNode* n : roots_)
    if (!n->parent && !n->Ended()) hits.push_back(n);
  int count = 0;
  for (TweenNode* n : hits) {
    if (n->Ended()) continue;
    KillNode(n, complete);
    ++count;
  }
  return count;
}

bool TweenManager::IsTweening(ObjectId target) const {
  if (target.IsNull()) return false;
  // A nested tween that has completed stays unended until its sequence ends, so complete is tested
  // as well.
  for (const Slot& s : slots_)
    if (s.node && !s.node->Ended() && !s.node->complete && s.node->target == target) return true;
  return false;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (const TweenNode* n : roots_)
    if (!n->parent && !n->Ended()) ++count;
  return count;
}

void TweenManager::Sweep() {
  std::vector<TweenNode*> ended;
  size_t kept = 0;
  for (TweenNode* n : roots_) {
    // Its memory is now released with its sequence by FreeTree, even if the child itself ends
    // earlier.
    if (n->parent) continue;  // now lives in its sequence
    if (n->Ended()) {
      ended.push_back(n);
      continue;
    }
    roots_[kept++] = n;
  }
  roots_.resize(kept);
  for (TweenNode* n : ended) FreeTree(n);
}

void TweenManager::FreeTree(TweenNode* n) {
  for (TweenNode::Child& c : n->children) FreeTree(c.node);
  uint32_t index = n->id.index;
  Slot& slot = slots_[index];
  slot.node.reset();
  // Old handles to the slot stop matching; 0 is skipped on wrap-around because it marks the null
  // id.
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(index);
}

}  // namespace mg
