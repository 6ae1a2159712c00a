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

}  // namespace mg::tilematch::art
