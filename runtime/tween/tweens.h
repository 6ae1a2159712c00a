#pragma once
// The tweening facility for game code, in one include: generic value tweens, value and
// delayed-call helpers, sequences and kill-by-target, all on the running engine's manager
// (tween_system.h), and the transform tweens (transform_tweens.h). Sprites, images, texts and canvas
// groups add theirs on top of DOFloat/DOColor in their own layers, for example:
//
//   inline Tween DOFade(Image* i, float to, float d) {
//     return DOFloat(i, [i] { return i->color.a; }, [i](float a) { i->SetAlpha(a); }, to, d);
//   }
//
// Every tween names its target: once the target is destroyed the tween ends quietly, without
// callbacks. Give value tweens, delayed calls and sequences the component whose members their
// callbacks touch.
#include <functional>
#include <memory>

#include "runtime/math.h"
#include "runtime/object.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_property.h"
#include "runtime/tween/tween_system.h"

namespace mg {

Tween DOFloat(const Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween DOVec2(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
Tween DOVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
Tween DOColor(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
// Any property kind of one's own (shakes, paths).
Tween DOCustom(const Object* target, std::unique_ptr<TweenProperty> property, float duration);

// A timeline; owner (optional) ends it quietly when destroyed.
Sequence CreateSequence(const Object* owner = nullptr);

namespace DOVirtual {
// A number from..to handed to onValue at every step.
Tween Float(const Object* owner, float from, float to, float duration, std::function<void(float)> onValue);
Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale = false);
}  // namespace DOVirtual

// Every tween of this target, nested ones included; with complete each jumps to its end and
// runs OnComplete first. Returns how many were killed.
int KillTweensOf(ObjectId target, bool complete = false);
int KillTweensOf(const Object* target, bool complete = false);
bool IsTweening(ObjectId target);
bool IsTweening(const Object* target);
int KillAllTweens(bool complete = false);

}  // namespace mg
