#pragma once
// The game's sprites, made by the sprite factory on first use.
#include <string>
#include <vector>

#include "runtime/render/sprite.h"

namespace mg::brickball::art {

// Block looks from the weakest to the strongest.
std::vector<Sprite> BlockSprites();
Sprite BlockShadow();
Sprite Ball();
Sprite AddBallRing();
Sprite Glow();
Sprite Dot();
// One dot of the aim guide with the gap after it, for a line tiled along its length.
Sprite GuideDot();
// The combo pictures, one per combo 1..10: a star burst that grows and warms with the combo.
std::vector<Sprite> ComboSprites();
Sprite Field();
Sprite Wall();
// The picture of a ball skin by its name ("classic", "flame", ...), "skin_" + name in the
// sprite library; its world size is a ball's. An unknown name gets the classic ball.
Sprite Skin(const std::string& ballName);
// The rocket and the arrow of a launch column.
Sprite Rocket();
Sprite RocketArrow();
// The picture of the game's tile in the lobby.
Sprite LobbyIcon();
// The white track of the vibration switch, tinted by the switch: the collection's switch pill
// without its knob, so the knob can slide over it.
Sprite SwitchTrack();

}  // namespace mg::brickball::art
