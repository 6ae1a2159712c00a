#pragma once
// The game's object templates ("BrickBall/Ball0", "BrickBall/Block", ...), registered with
// the engine under their resource paths.
#include <string>

namespace mg {
class Engine;
}

namespace mg::brickball {

inline constexpr const char* kBallTemplate = "BrickBall/Ball0";
inline constexpr const char* kCoinItemTemplate = "BrickBall/CoinItem";
inline constexpr const char* kGemItemTemplate = "BrickBall/GemItem";

void RegisterTemplates(Engine& engine);
// Names the physics layers and sets which of them touch.
void SetUpLayers();

}  // namespace mg::brickball
