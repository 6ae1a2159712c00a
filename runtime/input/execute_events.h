#pragma once
// Delivery of one event kind to an object. Handlers are gathered before any is called, and each
// is re-checked just before its call, so a handler that deactivates, destroys or adds
// components cannot make the walk touch a dead one.
#include <vector>

#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/object.h"

namespace mg::ExecuteEvents {

template <class Handler>
bool CanHandle(const GameObject* obj) {
  if (!obj || !obj->activeInHierarchy() || obj->IsDestroyRequested()) return false;
  for (const auto& c : obj->components()) {
    if (c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
    if (dynamic_cast<Handler*>(c.get())) return true;
  }
  return false;
}

// The object itself or its nearest ancestor that can handle the event; nullptr when none.
template <class Handler>
GameObject* GetEventHandler(GameObject* obj) {
  for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
    if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls call(handler) on every active, enabled component of obj implementing Handler.
template <class Handler, class Call>
bool Execute(GameObject* obj, const Call& call) {
  if (!obj || !obj->activeInHierarchy()) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : obj->components())
    if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
  bool any = false;
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    if (!c || c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(c));
    any = true;
  }
  return any;
}

// Execute on the nearest object from obj upward that handles the event; returns that object.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* obj, const Call& call) {
  GameObject* target = GetEventHandler<Handler>(obj);
  if (target) Execute<Handler>(target, call);
  return target;
}

}  // namespace mg::ExecuteEvents
