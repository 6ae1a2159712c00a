#pragma once
// Where the falling-blocks screen puts things. The board (all 22 rows: the 20 play rows and
// the two spawn rows above them, so a new shape shows from the moment it appears) and the side
// column (next-shape card, scores) form one block of world content. One world unit is kUnit
// canvas units on every screen: the camera's scale follows the canvas's, so UI placed with
// WorldToCanvas sits exactly on the world thing it belongs to, at any window shape. The block
// is centred across the screen and in the band between the title bar and the touch pad; a
// taller or wider screen only adds room around it.
#include "falling_blocks/falling_blocks_art.h"
#include "runtime/math.h"

namespace mg::fallingblocks::layout {

// Canvas units per board cell. The content below is 17 x 22.7 cells: 986 x 1316 units, inside
// the 1080 units of width and the 1390 units between the bars of the smallest canvas.
constexpr float kUnit = 58;
// The top bar (title, home, pause) and the touch pad, canvas units from the canvas's edges.
constexpr float kTopBand = 170;
constexpr float kPadBand = 360;

// The board's centre: columns 0..9, rows 0..21.
constexpr Vec2 kBoardCentre{4.5f, 10.5f};
// The side column's centre line, the next-shape card (5 x 4 cells) at its top and the card of
// the held shape under it.
constexpr float kSideX = 13.6f;
constexpr Vec2 kPreviewFrameCentre{kSideX, 18.5f};
constexpr Vec2 kHoldFrameCentre{kSideX, 13.0f};
// The world rect of the content: the framed board on the left, the side column on the right.
constexpr float kContentLeft = -0.5f - art::kBoardMargin;
constexpr float kContentRight = kSideX + 2.6f;
constexpr float kContentBottom = -0.5f - art::kBoardMargin;
constexpr float kContentTop = 21.5f + art::kBoardMargin;
constexpr Vec2 kContentCentre{(kContentLeft + kContentRight) / 2, (kContentBottom + kContentTop) / 2};
// The content's centre sits at the middle of the band between the bars, which is this far
// above the canvas's centre.
constexpr float kBandOffset = (kPadBand - kTopBand) / 2;

// The camera looks at the point that lands on the canvas's centre.
constexpr Vec2 CameraTarget() { return {kContentCentre.x, kContentCentre.y - kBandOffset / kUnit}; }

// A world point as an offset from the canvas's centre, canvas units.
constexpr Vec2 WorldToCanvas(Vec2 world) {
  return {(world.x - kContentCentre.x) * kUnit, kBandOffset + (world.y - kContentCentre.y) * kUnit};
}

}  // namespace mg::fallingblocks::layout
