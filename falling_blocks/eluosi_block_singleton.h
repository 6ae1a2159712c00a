#pragma once
// Base of the falling-blocks managers that the rest of the game reaches through Instance().
// The component registers itself when it is created (Awake); a second one of the same type
// logs an error and stays unregistered. The reference is weak, so once the registered
// component is destroyed (with its scene) the next scene's component takes its place.
#include <string>
#include <typeinfo>

#include "runtime/component.h"
#include "runtime/log.h"
#include "runtime/object.h"

namespace mg {

template <class T>
class ELuoSiBlockSingleton : public Component {
 public:
  static T* Instance() {
    T* current = instance.Get();
    if (current && current->IsDestroyRequested()) return nullptr;
    return current;
  }

  void Awake() override {
    if (Instance() != nullptr) {
      LogError(std::string("错误，永远不应该有一个以上的实例 ") + TypeName());
      return;
    }
    instance = static_cast<T*>(this);
  }

  // Derived classes set their readable name; the mangled one would do but reads badly.
  static const char* TypeName() { return T::kTypeName; }

 protected:
  inline static Ref<T> instance;
};

}  // namespace mg
