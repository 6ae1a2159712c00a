#pragma once
// The tile-match sprites, made once by the sprite factory and shared by name.
#include "runtime/render/sprite.h"
#include "tile_match/rules/miru_type.h"

namespace mg::tilematch::art {

Sprite Tile(MiruType type);
Sprite Background();
Sprite TrayBase();
Sprite TraySlot();
Sprite Spark();
// Warm rays behind the win title.
Sprite WinRays();
// The shuffle tool's picture: two arrows crossing, white, for a coloured button.
Sprite ShuffleIcon();
// The holding row's faint base and slots.
Sprite HoldBase();
// The lobby tile's picture: a free tile on top of two covered ones, as a stack reads in play.
Sprite LobbyIcon();

}  // namespace mg::tilematch::art
