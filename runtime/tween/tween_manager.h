#pragma once
// Owns and advances every tween. Independent of the engine: TweenSystem advances the engine's
// manager once per frame (after routines and delayed calls), tests drive one directly.
//
// Frame rules: a tween created or placed during Update first advances on the next Update; a
// callback may create, kill or complete tweens (its own included); memory of finished tweens
// is released at the end of Update, their handles go inert at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/object.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_node.h"
#include "runtime/tween/tween_property.h"

namespace mg {

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();  // drops every tween without callbacks
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances scaled tweens by deltaTime and the ones set to ignore the time scale by
  // unscaledDeltaTime.
  void Update(float deltaTime, float unscaledDeltaTime);

  // A tween of any property; target may be null (then nothing ends it early).
  Tween Create(const Object* target, std::unique_ptr<TweenProperty> property, float duration);
  template <class T>
  Tween To(const Object* target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    return Create(target, std::make_unique<ValueProperty<T>>(std::move(get), std::move(set), end), duration);
  }
  // A number from..to passed to onValue at every step.
  Tween Float(const Object* owner, float from, float to, float duration, std::function<void(float)> onValue);
  // fn once after delay seconds.
  Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale = false);
  Sequence CreateSequence(const Object* owner = nullptr);

  // Kills every tween whose target is this object, nested ones included; returns how many.
  int Kill(ObjectId target, bool complete = false);
  int Kill(const Object* target, bool complete = false) { return target ? Kill(target->GetId(), complete) : 0; }
  int KillAll(bool complete = false);
  bool IsTweening(ObjectId target) const;
  bool IsTweening(const Object* target) const { return target && IsTweening(target->GetId()); }
  // Tweens not part of a sequence that are still running.
  int ActiveCount() const;

  // Handle plumbing.
  static TweenManager* FromSerial(uint32_t serial);
  TweenNode* Find(TweenId id) const;  // null once the tween has ended
  void KillNode(TweenNode* node, bool complete);
  // Places child in sequence at a time; false (logged) when the child cannot go there.
  bool PlaceChild(TweenNode* sequence, TweenNode* child, double at);
  double DurationOf(const TweenNode* node) const;  // one loop
  double FullDurationOf(const TweenNode* node) const;  // delay and all loops; infinity if endless

 private:
  struct Slot {
    std::unique_ptr<TweenNode> node;
    uint32_t generation = 1;
  };
  struct LoopPoint {
    int loop = 0;
    double local = 0;
    bool done = false;
  };

  TweenNode* NewNode(const Object* target);
  bool TargetAlive(TweenNode* n) const;
  LoopPoint Locate(const TweenNode* n, double active, double d) const;
  // Moves a node forward to position, running its callbacks. Re-entrant calls (a callback
  // completing its own tween or sequence) are safe: every caller re-checks Ended() after user code.
  void Advance(TweenNode* n, double position);
  bool AdvanceSequence(TweenNode* seq, const LoopPoint& to, double d);
  bool PlaySegment(TweenNode* seq, int loop, double local, double d);
  void BeginLoop(TweenNode* seq, int loop);
  void ApplyAt(TweenNode* n, const LoopPoint& p, double d);
  // Sets values at a position without callbacks (yoyo playback, rewinds).
  void Render(TweenNode* n, double position);
  void RenderChildren(TweenNode* seq, double at);
  void ResetPlayState(TweenNode* n);
  void CompleteNow(TweenNode* n);
  void Finish(TweenNode* n);
  void MarkTreeEnded(TweenNode* n, bool quiet);
  bool Fire(TweenNode* n, std::function<void()>& hook);
  void Sweep();
  void FreeTree(TweenNode* n);

  uint32_t serial_ = 0;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<TweenNode*> roots_;  // tweens not inside a sequence, creation order
  bool updating_ = false;
};

}  // namespace mg
