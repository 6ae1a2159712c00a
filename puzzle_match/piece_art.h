#pragma once
// The puzzle-match sprites, drawn once on first use: six gems of distinct colour and shape
// (so colour-blind players can tell them apart), their special marks, the ingredient, the ice,
// the crates of one to three layers, the chain, the cell tiles,
// the glow and the burst of the effects and the lobby tile's picture.
#include "puzzle_match/match_board.h"
#include "runtime/math.h"
#include "runtime/render/sprite.h"

namespace mg::puzzlematch::art {

Color PieceColor(int color);
// A piece painted `side` pixels square (at most 128, the default): the board asks for the size
// the piece takes on screen, so the window shows it one texel per pixel.
Sprite PieceSprite(Piece piece, int side = 128);
Sprite IceSprite(int layers);
Sprite CrateSprite(int layers);
Sprite ChainSprite();
// A cell tile painted `side` pixels square (at most 128): the board asks for the tile's size on
// screen, so the window shows its pixels one for one instead of filtering a larger picture.
Sprite CellSprite(bool dark, int side);
Sprite GlowSprite();
Sprite SparkSprite();
Sprite LobbyIcon();

}  // namespace mg::puzzlematch::art
