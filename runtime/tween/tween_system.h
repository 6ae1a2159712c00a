#pragma once
// Puts a TweenManager into the engine's frame loop: tweens advance in step 4, after routines
// and delayed calls, on scaled or unscaled time per tween.
#include "runtime/engine.h"
#include "runtime/tween/tween_manager.h"

namespace mg {

class TweenSystem final : public EngineSystem {
 public:
  void Animate(float deltaTime, float unscaledDeltaTime) override { manager_.Update(deltaTime, unscaledDeltaTime); }
  TweenManager& manager() { return manager_; }

 private:
  TweenManager manager_;
};

// The engine's tween system, added when missing.
TweenSystem& InstallTweens(Engine& engine);

// The running engine's tween manager. Between frames a missing system is installed; without
// an engine (or without a system during a frame) the error is logged and the answer is null,
// and the DO... functions then return inert handles.
TweenManager* Tweens();
// The same without installing or logging: null when there is nothing to ask.
TweenManager* TryTweens();

}  // namespace mg
