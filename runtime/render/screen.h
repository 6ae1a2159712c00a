#pragma once
// The screen the game draws on, in pixels: the portrait viewport of the window (runtime/
// viewport.h). Runtime screen points have the origin at the bottom-left, y up. FromTopLeft and
// ToTopLeft flip to and from the screen's own top-left origin; window pixels (SDL, scripts),
// which include the bars beside a viewport, convert with InputSystem::ToScreenSpace.
#include "runtime/math.h"

namespace mg::Screen {

int width();
int height();
// The area free of notches and rounded corners, bottom-left origin; the full screen unless set.
Rect safeArea();
void SetSafeArea(Rect area);
void ResetSafeArea();

// Top-left origin of the screen <-> bottom-left origin (runtime).
Vec2 FromTopLeft(Vec2 p);
Vec2 ToTopLeft(Vec2 p);

}  // namespace mg::Screen
