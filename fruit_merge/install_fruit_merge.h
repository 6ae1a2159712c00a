#pragma once
// Wiring of the game into the program: the scene "FruitMerge", the fruit and effect
// templates, the two clips and the lobby entry "fruitMergeBtn". Safe to call more than once.
namespace mg {

class Engine;

void InstallFruitMerge(Engine& engine);

}  // namespace mg
