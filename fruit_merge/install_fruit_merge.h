#pragma once
// Wiring of the game into the program: its scenes, templates, sounds and the lobby's entry.
namespace mg {

class Engine;

void InstallFruitMerge(Engine& engine);

}  // namespace mg
