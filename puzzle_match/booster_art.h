#pragma once
// The boosters' pictures, drawn once on first use: the pieces they place show as those pieces;
// the others are a badge (+3 moves), a hammer, two crossing arrows (swap) and a circle of
// arrows (shuffle).
#include "puzzle_match/boosters.h"
#include "runtime/render/sprite.h"

namespace mg::puzzlematch::art {

Sprite BoosterSprite(Booster b);
// The hand that shows a taught swipe.
Sprite HandSprite();

}  // namespace mg::puzzlematch::art
