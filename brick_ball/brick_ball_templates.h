#pragma once
// The game's object templates ("BrickBall/Ball0", "BrickBall/Block", ...), registered with
// the engine under their resource paths.
#include <string>

#include "runtime/math.h"
#include "runtime/render/sprite.h"

namespace mg {
class Engine;
class GameObject;
class SpriteRenderer;
}  // namespace mg

namespace mg::brickball {

inline constexpr const char* kCoinItemTemplate = "BrickBall/CoinItem";
inline constexpr const char* kGemItemTemplate = "BrickBall/GemItem";

void RegisterTemplates(Engine& engine);
// A sprite renderer on obj, for the game's world objects.
SpriteRenderer* AddSprite(GameObject* obj, Sprite sprite, int order, Color color = Color::White());
// Names the physics layers and sets which of them touch.
void SetUpLayers();

}  // namespace mg::brickball
