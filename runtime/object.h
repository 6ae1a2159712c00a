#pragma once
// Every runtime object (game objects and their components) has an id of index + generation.
// Weak references (Ref<T>) store the id and read as empty once the object is gone, so no
// cross-object reference can dangle.
#include <cstdint>
#include <functional>

namespace mg {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a default id is the null id
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId GetId() const { return id_; }
  // Set once destruction has been requested; the object still answers until end of frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Looks the id up in the object table; nullptr when the object no longer exists.
  static Object* Resolve(ObjectId id);
  static size_t LiveCount();

 private:
  friend class Engine;
  friend class GameObject;
  ObjectId id_;
  bool destroyRequested_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : id_(p ? static_cast<const Object*>(p)->GetId() : ObjectId{}) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}  // NOLINT

  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  ObjectId id_;
};

}  // namespace mg

template <>
struct std::hash<mg::ObjectId> {
  size_t operator()(const mg::ObjectId& id) const noexcept {
    return static_cast<size_t>((static_cast<uint64_t>(id.generation) << 32) ^ id.index);
  }
};
