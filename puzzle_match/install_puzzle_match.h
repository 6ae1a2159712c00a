#pragma once
// Wiring of the game into the program: its scenes, templates, sounds and the lobby's entry.
namespace mg {

class Engine;

void InstallPuzzleMatch(Engine& engine);

}  // namespace mg
