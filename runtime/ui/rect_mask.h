#pragma once
// Clips the UI graphics below it to its own rectangle, a window onto content that moves
// (pieces falling into a board, a scrolled map): what lies outside is neither drawn nor hit.
// Nested masks clip to the overlap of their rectangles. Images and text glyphs are clipped
// exactly; other shapes are drawn whole.
#include "runtime/component.h"

namespace mg {

class RectMask2D : public Component {};

}  // namespace mg
