#pragma once
// The games' own sprites, all square and drawn to fill their size. World sprites are made at
// a pixel size the render layer chooses (one cell or one fruit) and scaled by their objects.
#include "runtime/art/face.h"
#include "runtime/art/image.h"

namespace mg {

// A bevelled square block: falling-blocks cells, 10x10 bricks, brick-ball blocks.
Image MakeBlockCell(int size, Color color);
// A glossy ball (brick-ball balls and skins).
Image MakeBall(int size, Color color);

// Box pushing: the figure turned towards dir, the crate off and on a target, wall, target
// mark, floor tile, and the on-screen stick's ring and knob.
Image MakeRole(FaceDir dir, int size);
Image MakeCrate(int size, bool onTarget);
Image MakeWall(int size);
Image MakeTargetMark(int size);
Image MakeFloorTile(int size);
Image MakeJoystickRing(int size);
Image MakeJoystickKnob(int size);

// Fruit merge: the eleven kinds in merge order (0 the smallest), each a round body filling the
// picture (the collider is a circle), with a face. Kinds out of range are clamped and logged.
constexpr int kFruitKinds = 11;
Color FruitColor(int kind);
Image MakeFruit(int kind, int size);

// Tile match: a tile with the symbol of one of six colours (red, yellow, green, blue, orange,
// purple, in that order).
constexpr int kTileKinds = 6;
Color TileColor(int kind);
Image MakeMatchTile(int kind, int size);

}  // namespace mg
