#pragma once
// The box-pushing game's sprites, made by the sprite factory on first use and shared by name.
// World sprites are one cell (TILE_SIZE world units) wide; UI sprites are in reference pixels.
#include "box_pushing/define.h"
#include "runtime/art/icons.h"
#include "runtime/render/sprite.h"

namespace mg::pushbox::art {

Sprite Wall();
Sprite Floor();
Sprite TargetMark();
Sprite Crate(bool onTarget);
// The figure turned towards dir (NONE faces the viewer).
Sprite Role(EDir dir);
// The burst shown when a box reaches a target.
Sprite Glow();
Sprite Star();
// The hint's marks: a ring around the box to push, an arrow of the push, the walk's dots.
Sprite HintRing();
Sprite HintArrow(EDir dir);
Sprite HintDot();
// A plain background filling the visible area (stretched by the ground).
Sprite Backdrop();

// UI
// The game's tile in the lobby.
Sprite LobbyIcon();
Sprite Button(int w, int h, Color color);
Sprite IconButton(Icon icon, Color color);
Sprite Panel(int w, int h);
Sprite StickRing();
Sprite StickKnob();
Sprite Coin();
Sprite WhiteBlock();

}  // namespace mg::pushbox::art
