#pragma once
// Tweens of a Transform's pose. The transform is the target: KillTweensOf(transform) stops
// them, and they end quietly when its object is destroyed. Positions are world positions
// unless the name says Local; rotations are degrees about the view axis, interpolated as plain
// numbers (a tween to +360 turns once, never "the short way").
#include "runtime/math.h"
#include "runtime/tween/tween.h"

namespace mg {

class Transform;

Tween DOMove(Transform* t, Vec3 to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
Tween DOMoveZ(Transform* t, float to, float duration);
Tween DOLocalMove(Transform* t, Vec3 to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOLocalMoveZ(Transform* t, float to, float duration);

// Local scale; the float form scales all three axes alike.
Tween DOScale(Transform* t, Vec3 to, float duration);
Tween DOScale(Transform* t, float to, float duration);
Tween DOScaleX(Transform* t, float to, float duration);
Tween DOScaleY(Transform* t, float to, float duration);

Tween DORotate(Transform* t, float degrees, float duration);
Tween DOLocalRotate(Transform* t, float degrees, float duration);

// Shakes the local position around where it was at the start and returns there: about
// vibrato moves per second in random directions up to strength per axis, each turned away
// from the previous one by 180 degrees give or take randomness; with fadeOut the moves shrink
// to nothing. Draws from the engine's seeded random source.
Tween DOShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);

}  // namespace mg
