#pragma once
// The game's home scene (Data::scene_home): the home screen, the start panel, the shop, the
// ball-skin panel and the purchase popup.
namespace mg::brickball {

void BuildHomeScene();

}  // namespace mg::brickball
