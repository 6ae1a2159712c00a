/*
 * Passes tween requests on to the running engine's TweenManager. Calls that start something ask
 * Tweens(), which may install the system or log an error; calls that end or look up tweens ask
 * TryTweens(), so they do neither. When no manager comes back, the starters return a default-built
 * handle and the others 0 or false.
 */
#include "runtime/tween/tweens.h"

#include "runtime/tween/tween_manager.h"
#include "runtime/tween/tween_system.h"

namespace mg {

Tween DOFloat(const Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  TweenManager* m = Tweens();
  return m ? m->To<float>(target, std::move(get), std::move(set), to, duration) : Tween{};
}

Tween DOVec2(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
  TweenManager* m = Tweens();
  return m ? m->To<Vec2>(target, std::move(get), std::move(set), to, duration) : Tween{};
}

Tween DOVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
  TweenManager* m = Tweens();
  return m ? m->To<Vec3>(target, std::move(get), std::move(set), to, duration) : Tween{};
}

Tween DOColor(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
  TweenManager* m = Tweens();
  return m ? m->To<Color>(target, std::move(get), std::move(set), to, duration) : Tween{};
}

// Takes ownership of the property. Without a manager it is not moved on, and is destroyed when the
// call ends.
Tween DOCustom(const Object* target, std::unique_ptr<TweenProperty> property, float duration) {
  TweenManager* m = Tweens();
  return m ? m->Create(target, std::move(property), duration) : Tween{};
}

Sequence CreateSequence(const Object* owner) {
  TweenManager* m = Tweens();
  return m ? m->CreateSequence(owner) : Sequence{};
}

namespace DOVirtual {

Tween Float(const Object* owner, float from, float to, float duration, std::function<void(float)> onValue) {
  TweenManager* m = Tweens();
  return m ? m->Float(owner, from, to, duration, std::move(onValue)) : Tween{};
}

Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale) {
  TweenManager* m = Tweens();
  return m ? m->DelayedCall(owner, delay, std::move(fn), ignoreTimeScale) : Tween{};
}

}  // namespace DOVirtual

// With no manager there is no tween to end, so 0 is the true count and not an error.
int KillTweensOf(ObjectId target, bool complete) {
  TweenManager* m = TryTweens();
  return m ? m->Kill(target, complete) : 0;
}

// Null counts as a target without tweens. The id is read from the object here, so the pointer must
// still be valid; the ObjectId overload needs just the id.
int KillTweensOf(const Object* target, bool complete) {
  return target ? KillTweensOf(target->GetId(), complete) : 0;
}

bool IsTweening(ObjectId target) {
  TweenManager* m = TryTweens();
  return m && m->IsTweening(target);
}

bool IsTweening(const Object* target) { return target && IsTweening(target->GetId()); }

int KillAllTweens(bool complete) {
  TweenManager* m = TryTweens();
  return m ? m->KillAll(complete) : 0;
}

}  // namespace mg
