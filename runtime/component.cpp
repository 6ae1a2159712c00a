/*
 * Passes a component's questions to its GameObject and its requests to the engine and scheduler;
 * the only state changed here is the enabled flag. Routines and delayed calls are filed under the
 * component's object id, the key that later stops, cancels or finds them. name, tag and CompareTag
 * read gameObject_ without a check and so need an attached component, while transform and
 * isActiveAndEnabled accept a null one.
 */
#include "runtime/component.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/scheduler.h"

namespace mg {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on || IsTransform()) return;
  enabled_ = on;
  // The new flag is kept even when the object is inactive; only the engine call is left out.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (on) Engine::Current().ComponentEnabled(this);
  else Engine::Current().ComponentDisabled(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Like an inactive object, a disabled component cannot run routines.
  if (!isActiveAndEnabled() || IsDestroyRequested()) return {};
  return Engine::Current().scheduler().Start(GetId(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Current().scheduler().Stop(handle); }
void Component::StopAllCoroutines() { Engine::Current().scheduler().StopAll(GetId()); }

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  Engine& e = Engine::Current();
  e.scheduler().Invoke(GetId(), std::move(name), e.time().time + delay, -1, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
  Engine& e = Engine::Current();
  // A negative rate becomes 0, so it cannot pass for the -1 that Invoke hands over for its single
  // call.
  e.scheduler().Invoke(GetId(), std::move(name), e.time().time + delay, rate > 0 ? rate : 0, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { Engine::Current().scheduler().CancelInvoke(GetId(), name); }
void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvoke(GetId(), {}); }
bool Component::IsInvoking(std::string_view name) const {
  return Engine::Current().scheduler().IsInvoking(GetId(), name);
}
bool Component::IsInvoking() const { return Engine::Current().scheduler().IsInvoking(GetId(), {}); }

}  // namespace mg
