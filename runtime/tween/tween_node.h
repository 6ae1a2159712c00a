#pragma once
// The state of one tween or sequence inside a TweenManager. Not for game code: games hold
// Tween/Sequence handles.
#include <functional>
#include <memory>
#include <vector>

#include "runtime/object.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_property.h"

namespace mg {

struct TweenNode {
  struct Child {
    TweenNode* node = nullptr;
    double start = 0;  // seconds into the sequence
  };

  TweenId id;
  ObjectId target;  // null: belongs to nobody and never ends by itself
  std::unique_ptr<TweenProperty> property;  // null for sequences

  // Settings.
  double duration = 0;  // one loop; a sequence computes its own
  double delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool relative = false;
  bool unscaled = false;
  bool paused = false;

  // Sequence layout.
  bool isSequence = false;
  std::vector<Child> children;  // ordered by start, then by placement
  double extent = 0;            // end of the last placed tween or interval
  double lastPlaced = 0;        // start of the most recently appended/inserted child
  TweenNode* parent = nullptr;

  // Play state. position counts from creation (delay included); loop/local are the loop
  // index and the seconds into it reached by the last step.
  double position = 0;
  int loop = 0;
  double local = 0;
  bool started = false;
  bool complete = false;
  bool killed = false;        // ended: completed or killed, callbacks done
  bool dead = false;          // the target vanished; ended without callbacks

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  bool Ended() const { return killed || dead; }
};

}  // namespace mg
