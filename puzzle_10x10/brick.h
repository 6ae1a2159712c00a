#pragma once
// One coloured cell of a figure, and its clearing: a flash, a floating score and a fade.
#include <array>

#include "runtime/component.h"
#include "runtime/object.h"
#include "runtime/render/sprite.h"

namespace mg {

class GameObject;
class Text;
class UiImage;

class ScoreTextAni : public Component {
 public:
  Ref<Text> text;
  void ShowAni(int score);
};

class Brick : public Component {
 public:
  static constexpr int kColors = 6;
  static constexpr float kClearSeconds = 0.3f;

  std::array<Sprite, kColors> brickSprites{};
  // The clearing flash, tinted in the brick's colour (inactive until used).
  Ref<GameObject> brickParticles;
  Ref<UiImage> BrickImage;
  Ref<ScoreTextAni> TextAni;

  int ColorIndex() const { return colorIndex; }
  void SetColorIndex(int index);
  void UpdateColors(int index);
  void Destroy(int score);

 private:
  int colorIndex = 0;
};

}  // namespace mg
