#pragma once
// The reward popups' own pictures (the rest comes from the lobby's widget kit), made by the
// sprite factory on first use and shared by name. Stretchable ones are small nine-slice
// pictures drawn sliced at any size.
#include "runtime/render/sprite.h"

namespace mg::RewardArt {

Sprite RungCard(bool bigPrize);  // a rung's card: cream, the seventh warmer
Sprite ClaimGlow();              // gold rim and wash over a claimable rung
Sprite ClaimedVeil();            // grey veil over a claimed rung
Sprite Glow();                   // soft round light behind big icons
Sprite Tile();                   // a recommendation tile

}  // namespace mg::RewardArt
