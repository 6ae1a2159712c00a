#pragma once
// Single-instance components that make themselves on first use and survive scene loads. The
// static state is per type and per engine: a new engine (a test, a restart of the runtime)
// starts without an instance and without the "quitting" mark its predecessor left behind.
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"

namespace mg::brickball {

// The type's short name for logs and object names ("PlayManager").
std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    if (engineSerial_ != engine->serial()) {
      engineSerial_ = engine->serial();
      _instance.Reset();
      applicationIsQuitting = false;
    }
    if (applicationIsQuitting) {
      Log("[Singleton] Instance '" + SingletonTypeName(typeid(T)) + "' 已在应用程序退出时销毁，不会再次创建-返回null。");
      return nullptr;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance) {
      std::vector<T*> found;
      for (Scene* scene : engine->loadedScenes())
        for (GameObject* root : scene->rootObjects())
          for (T* t : root->GetComponentsInChildren<T>(true))
            if (!t->gameObject()->IsDestroyRequested()) found.push_back(t);
      if (found.size() > 1) LogError("[Singleton] 单例不应超过1个！ ");
      if (!found.empty()) {
        _instance = found.front();
      } else {
        GameObject* obj = GameObject::Create("(Singleton) " + SingletonTypeName(typeid(T)));
        DontDestroyOnLoad(obj);
        _instance = obj->AddComponent<T>();
      }
    }
    return _instance.Get();
  }
  // True once an instance exists (without making one).
  static bool Exists() {
    Engine* engine = Engine::TryCurrent();
    return engine && engineSerial_ == engine->serial() && _instance;
  }

 protected:
  void OnDestroy() override {
    if (_instance.Get() == static_cast<T*>(this)) applicationIsQuitting = true;
  }

 private:
  static inline Ref<T> _instance;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
  static inline uint64_t engineSerial_ = 0;
};

}  // namespace mg::brickball
