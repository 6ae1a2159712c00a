#pragma once
// Quads for sprite-like drawing shared by world sprites and UI images. A local rect is in the
// caller's units with y up; m maps local space into the draw list's caller space.
#include "runtime/math.h"

namespace mg {

struct Affine2D;
struct SpriteInfo;
class DrawList;

// The part `part` (fractions 0..1 of the sprite, origin bottom-left) drawn into the same part
// of `local`. A null info draws a plain rectangle.
void AddSpriteQuad(DrawList& out, const SpriteInfo* info, const Affine2D& m, Rect local, Rect part, Color color);
inline void AddSpriteQuad(DrawList& out, const SpriteInfo& info, const Affine2D& m, Rect local, Rect part, Color color) {
  AddSpriteQuad(out, &info, m, local, part, color);
}
// Nine-slice: borders of the sprite drawn at borderScale local units per source pixel.
void AddSlicedQuads(DrawList& out, const SpriteInfo& info, const Affine2D& m, Rect local, float borderScale,
                    Color color);
// A pie of `amount` (0..1) of the rect around its centre, starting at origin (0 bottom, 1 right,
// 2 top, 3 left) and sweeping clockwise or not.
void AddRadialFill(DrawList& out, const SpriteInfo* info, const Affine2D& m, Rect local, float amount, int origin,
                   bool clockwise, Color color);

}  // namespace mg
