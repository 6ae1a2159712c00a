#include "runtime/tween/tween_system.h"

#include <memory>

#include "runtime/log.h"

namespace mg {

TweenSystem& InstallTweens(Engine& engine) {
  if (TweenSystem* s = engine.GetSystem<TweenSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<TweenSystem>());
}

TweenManager* Tweens() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    LogError("tween: no engine is running; the tween is ignored");
    return nullptr;
  }
  if (TweenSystem* s = engine->GetSystem<TweenSystem>()) return &s->manager();
  // The system list may be walked right now (an input or physics system calling game code),
  // so it only grows between frames.
  if (engine->inFrame()) {
    LogError("tween: the tween system is not installed; the tween is ignored");
    return nullptr;
  }
  return &InstallTweens(*engine).manager();
}

TweenManager* TryTweens() {
  Engine* engine = Engine::TryCurrent();
  TweenSystem* s = engine ? engine->GetSystem<TweenSystem>() : nullptr;
  return s ? &s->manager() : nullptr;
}

}  // namespace mg
