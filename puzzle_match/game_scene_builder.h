#pragma once
// The game scene "GameScene" and the level map "LevelScene", built from code.
namespace mg::puzzlematch {

void BuildGameScene();
void BuildLevelScene();

}  // namespace mg::puzzlematch
