#pragma once
// The falling-blocks sprites, made by the sprite factory on first use and shared by name.
// World sprites are measured in board cells (one cell is one world unit); UI sprites are in
// reference pixels of the 1080 x 1920 canvas.
#include "runtime/art/icons.h"
#include "runtime/math.h"
#include "runtime/render/sprite.h"

namespace mg::fallingblocks::art {

// The board's frame inset, in cells, around its 10 x 22 cells (20 play rows, 2 spawn rows).
constexpr float kBoardMargin = 0.33f;

// One cell of a shape, in the shape's colour (palette::Block(colorIndex)).
Sprite Block(int colorIndex);
// The landing preview of a cell: a white outline over a faint white fill, to be tinted with
// the shape's colour.
Sprite GhostCell();
// The playfield is drawn from small pieces so that no picture of it needs a texture page of its
// own: the frame with the board's dark back, a nine-slice drawn Sliced at BoardFrameSize()
// around the middle of rows 0..21; one strip of faint cell squares per row, 10 x 1 cells; and a
// dashed line 10 cells wide. The two spawn rows on top are darker with the line under them: a
// shape shows there as soon as it appears, and a stack reaching the line ends the game.
Sprite BoardFrame();
Vec2 BoardFrameSize();
Sprite CellRow(bool spawnRow);
Sprite SpawnLine();
// The card behind the next-shape preview, 5 x 4 cells.
Sprite PreviewFrame();
// The game's picture on its lobby tile.
Sprite LobbyIcon();
// One white cell: the row masks and plain world rectangles.
Sprite WhiteCell();

// UI pieces: sliced buttons and cards, icons, the coin.
Sprite Button(Color color);
Sprite RoundedBox(Color color);
Sprite Panel();
Sprite IconImage(Icon icon, Color color);
Sprite Coin();

}  // namespace mg::fallingblocks::art
