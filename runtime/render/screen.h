#pragma once
// The screen the game draws on, in pixels. Runtime screen points have the origin at the
// bottom-left, y up; the automation script's points (origin top-left) convert with FromTopLeft.
#include "runtime/math.h"

namespace mg::Screen {

int width();
int height();
// The area free of notches and rounded corners, bottom-left origin; the full screen unless set.
Rect safeArea();
void SetSafeArea(Rect area);
void ResetSafeArea();

// Top-left origin (script, SDL mouse) <-> bottom-left origin (runtime).
Vec2 FromTopLeft(Vec2 p);
Vec2 ToTopLeft(Vec2 p);

}  // namespace mg::Screen
