#pragma once
// The game's resources: the eleven fruit templates "Prefabs/Fruits/<kind>", the merge flash
// "Prefabs/Effect" and the clips "Audios/spawn", "Audios/bomb", "Audios/drop", "Audios/gameover"
// and "Audios/record", all made by code.
#include "fruit_merge/game_config.h"
#include "runtime/physics/physics_material2d.h"
#include "runtime/render/sprite.h"

namespace mg {
class Engine;
}

namespace mg::PEVRA_BigWatermelon {

// The collider radius of each kind in the template's own units (the 0.8 spawn scale applies on
// top). Each kind is a sixth to a third larger than the one before; the biggest spans about
// two fifths of the box.
float FruitRadius(FruitSeriesType type);
// Grippy enough that a pile stands, with a little bounce that dies out at once.
constexpr PhysicsMaterial2D kFruitMaterial{.friction = 0.4f, .bounciness = 0.1f, .bounceThreshold = 1};
constexpr float kFruitGravityScale = 1.6f;

// The child of a fruit that carries its picture.
constexpr const char* kFruitPictureName = "Picture";

void RegisterFruitMergeResources(Engine& engine);
// Draws the fruit and merge-flash pictures not drawn yet. The game calls it while its scene
// loads, so the first merge (into a big kind above all) does not stall a frame drawing them.
void PrepareSprites();

// The picture of a kind, as the fruits in the box wear it (its body centred a little below the
// middle, room for a stem or leaf on top).
Sprite FruitPicture(FruitSeriesType type);

// The lobby tile's picture: the watermelon the game is named after.
Sprite LobbyIcon();

}  // namespace mg::PEVRA_BigWatermelon
