#pragma once
// Handles to running tweens and sequences. A handle is a small value (manager serial, slot
// index, generation): copying is free, and once its tween has completed or been killed every
// call on it is a no-op and the queries answer "not active". Setters return the handle, so a
// tween reads as one chain:
//
//   DOMove(t, {0, 2, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//
// Settings made after a tween has started (past its delay, or reached by its sequence) apply
// from the next step; SetRelative and SetDelay only matter before the start.
#include <cstdint>
#include <functional>

#include "runtime/object.h"
#include "runtime/tween/ease.h"

namespace mg {

class TweenManager;
struct TweenNode;

enum class LoopType : uint8_t {
  Restart,      // every loop starts again from the start value
  Yoyo,         // odd loops run backwards
  Incremental,  // every loop continues from where the last one ended
};

struct TweenId {
  uint32_t manager = 0;  // serial of the owning manager
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: the null id
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const TweenId&) const = default;
};

// The part of a handle that does not depend on its kind.
class TweenBase {
 public:
  TweenId id() const { return id_; }
  // The tween exists: it has neither completed nor been killed, and its target is alive.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Active, past its delay and not paused.
  bool IsPlaying() const;
  bool IsPaused() const;
  // Length of one loop, or of all loops (negative for endless loops); 0 for an inactive tween.
  float Duration(bool includeLoops = false) const;
  // Seconds played since the delay ended; 0 for an inactive tween.
  float Elapsed() const;
  int CompletedLoops() const;

  // Ends the tween. With complete it first jumps to its end state and runs OnComplete;
  // OnKill runs in both cases.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  // Only tweens that are not part of a sequence pause on their own.
  void Pause() const;
  void Play() const;

 protected:
  TweenBase() = default;
  explicit TweenBase(TweenId id) : id_(id) {}
  TweenNode* Node() const;

  void DoSetEase(Ease e) const;
  void DoSetDelay(float seconds) const;
  void DoSetLoops(int loops, LoopType type) const;
  void DoSetRelative(bool on) const;
  void DoSetUpdate(bool ignoreTimeScale) const;
  void DoSetTarget(const Object* target) const;
  enum class Hook : uint8_t { Start, Update, StepComplete, Complete, Kill };
  void DoSetHook(Hook hook, std::function<void()> fn) const;

  TweenId id_;
};

// Chain setters shared by tweens and sequences, returning the handle's own kind.
template <class Self>
class TweenOps : public TweenBase {
 public:
  Self SetEase(Ease e) const { DoSetEase(e); return self(); }
  Self SetDelay(float seconds) const { DoSetDelay(seconds); return self(); }
  // loops: a count (1 = play once), or -1 for endless.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const { DoSetLoops(loops, type); return self(); }
  // The end value is an offset from the start value read when the tween starts.
  Self SetRelative(bool on = true) const { DoSetRelative(on); return self(); }
  // With ignoreTimeScale the tween advances on unscaled time and keeps going while paused.
  Self SetUpdate(bool ignoreTimeScale) const { DoSetUpdate(ignoreTimeScale); return self(); }
  // The object the tween belongs to: it ends quietly (no callbacks) once that object is
  // gone, and KillTweensOf/IsTweening find it by it.
  Self SetTarget(const Object* target) const { DoSetTarget(target); return self(); }
  Self OnStart(std::function<void()> fn) const { DoSetHook(Hook::Start, std::move(fn)); return self(); }
  Self OnUpdate(std::function<void()> fn) const { DoSetHook(Hook::Update, std::move(fn)); return self(); }
  Self OnStepComplete(std::function<void()> fn) const { DoSetHook(Hook::StepComplete, std::move(fn)); return self(); }
  Self OnComplete(std::function<void()> fn) const { DoSetHook(Hook::Complete, std::move(fn)); return self(); }
  Self OnKill(std::function<void()> fn) const { DoSetHook(Hook::Kill, std::move(fn)); return self(); }

 protected:
  using TweenBase::TweenBase;

 private:
  Self self() const { return static_cast<const Self&>(*this); }
};

class Tween : public TweenOps<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : TweenOps(id) {}
};

// A timeline of tweens and callbacks. Nested tweens run on the sequence's clock: their own
// SetUpdate and Pause are ignored, their delay shifts them within their slot. A tween can be
// placed in one sequence only, and only before it has started. Sequences ignore SetEase and
// SetRelative. A nested sequence must not loop endlessly (it plays once).
class Sequence : public TweenOps<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenOps(id) {}
  operator Tween() const { return Tween(id_); }  // NOLINT: a sequence nests like a tween

  // After everything placed so far.
  Sequence Append(const TweenBase& t) const;
  // At the start of the most recently appended or inserted tween.
  Sequence Join(const TweenBase& t) const;
  Sequence Insert(float atSeconds, const TweenBase& t) const;
  // Moves everything placed so far later by seconds.
  Sequence Prepend(const TweenBase& t) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> fn) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;

 private:
  enum class Place : uint8_t { Append, Join, Insert, Prepend };
  void PlaceChild(Place where, float at, TweenId child) const;
};

}  // namespace mg
