#pragma once
// Wiring of the game into the program: its scene, its brick template, its sounds and the
// lobby's entry.
namespace mg {

class Engine;

inline constexpr const char* kPuzzle1010Scene = "Puzzle1010";
inline constexpr const char* kPuzzle1010BrickTemplate = "Puzzle1010/Brick";

// Registers the scene "Puzzle1010", the brick template, the clips and the lobby entry
// "puzzle1010Btn". Safe to call more than once.
void InstallPuzzle1010(Engine& engine);

// Builds the scene's objects into the active scene (the registered builder does this).
void BuildPuzzle1010Scene();

}  // namespace mg
