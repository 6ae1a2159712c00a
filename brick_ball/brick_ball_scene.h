#pragma once
// The play scene "Tamble/Scenes/WUBPlayGame".
namespace mg::brickball {

void BuildPlayScene();

}  // namespace mg::brickball
