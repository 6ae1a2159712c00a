#pragma once
// The 10x10 puzzle's sprites, made by the sprite factory on first use and shared by name.
// Sizes are canvas units of the 1080 x 1920 reference screen.
#include "runtime/math.h"
#include "runtime/render/sprite.h"

namespace mg::puzzle1010::art {

// The six brick colours, one per figure.
Color BrickColor(int colorIndex);
Sprite Brick(int colorIndex);
// An empty board cell, the preview mark over it, and the board's frame.
Sprite EmptyCell();
Sprite Highlight();
Sprite BoardFrame();
// A white glow: the clearing flash of a brick and of a whole line.
Sprite Glow();
Sprite LineFlash();
Sprite Background();
// The lobby tile's picture: a corner of the board, two figures settled and the preview lit.
Sprite LobbyIcon();

}  // namespace mg::puzzle1010::art
