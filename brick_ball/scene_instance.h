#pragma once
// The per-scene controllers' accessor: the first component of type T in the loaded scenes,
// searched on first use and cached; the cache reads empty once that component is gone, so the
// next scene's one is found again.
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"

namespace mg::brickball {

template <class T>
T* FindObjectOfType() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  for (Scene* scene : engine->loadedScenes())
    for (GameObject* root : scene->rootObjects())
      if (T* t = root->GetComponentInChildren<T>(true); t && !t->IsDestroyRequested()) return t;
  return nullptr;
}

template <class T>
class SceneInstance {
 public:
  static T* instance() {
    if (T* t = cache_.Get()) return t;
    T* found = FindObjectOfType<T>();
    cache_ = found;
    return found;
  }

 private:
  static inline Ref<T> cache_;
};

}  // namespace mg::brickball
