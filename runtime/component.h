#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the life-cycle hooks in
// the order of the frame loop (see engine.h); a component never deletes itself or others
// directly: it asks for destruction, which happens at the end of the frame.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/object.h"
#include "runtime/routine.h"

namespace mg {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Life-cycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics calls, delivered after the fixed step to every component of the objects involved.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

  // Step-wise routines run by this component. They end when stopped, when the component is
  // disabled or its object deactivated, and when it is destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Delayed calls by name, in scaled time. Unlike routines they keep running while the object
  // is inactive, and end with the component.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Transforms are part of their object's structure and take no frame calls.
  virtual bool IsTransform() const { return false; }

  // Kinds that hot paths look for on every object of a parent chain, every frame. An object
  // remembers which kinds it ever held, so such a walk passes the others without a cast.
  // kContactListenerKind: a component that overrides a physics call, kStayListenerKind one of
  // the two stay calls (both set by AddComponent).
  enum KindBit : uint32_t { kCanvasGroupKind = 1u << 0, kContactListenerKind = 1u << 1, kStayListenerKind = 1u << 2 };
  virtual uint32_t kindBits() const { return 0; }
  // Whether this component's class overrides one of the physics calls above; contacts are not
  // delivered to those that do not.
  bool listensForContacts() const { return contactListener_; }
  // Whether it overrides OnCollisionStay2D or OnTriggerStay2D: a pile of touching bodies would
  // otherwise call every other listener once a step for each pair.
  bool listensForStays() const { return stayListener_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  int engineSlot_ = -1;         // index in the engine's list of frame-called components
  bool contactListener_ = false;
  bool stayListener_ = false;
};

// Whether T, or a class between it and Component, overrides a physics call: &T::F has
// Component's own member type only while nobody below declares F.
template <class T>
inline constexpr bool kListensForStays =
    !std::is_same_v<decltype(&T::OnCollisionStay2D), void (Component::*)(const Collision2D&)> ||
    !std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D*)>;
template <class T>
inline constexpr bool kListensForContacts =
    kListensForStays<T> ||
    !std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(const Collision2D&)> ||
    !std::is_same_v<decltype(&T::OnCollisionExit2D), void (Component::*)(const Collision2D&)> ||
    !std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D*)> ||
    !std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D*)>;

}  // namespace mg
