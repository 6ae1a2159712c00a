#pragma once
// What the player reads off the box besides the score: the next fruit, shown beside the score
// above the waiting one, and the strip of the eleven kinds along the floor, lit up to the
// largest kind this game has reached (that one a size larger).
#include <array>

#include "fruit_merge/game_config.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {
class SpriteRenderer;
class UiImage;
}  // namespace mg

namespace mg::PEVRA_BigWatermelon {

class FruitManager;

class FruitGuide : public IManager {
 public:
  static constexpr const char* kNextFruitPath = "Canvas/UIGamePanel/NextImage/NextFruit";
  static constexpr const char* kChainPath = "FruitChain";
  // A kind not reached yet: its picture, greyed and faint.
  static constexpr Color kUnreached{0.5f, 0.5f, 0.5f, 0.55f};
  static constexpr float kLargestScale = 1.25f;
  // World units: every kind's picture in the strip has a body of this radius, one pitch apart.
  static constexpr float kChainRadius = 0.24f;
  static constexpr float kChainPitch = 0.63f;
  // The strip's picture of a kind at its size (larger for the largest reached).
  static float ChainScale(int kind, bool largest);

  // manager[0]: the FruitManager.
  void Init(Transform* worldTrans, Transform* uiTrans, const std::vector<Needed>& manager) override;
  // Follows the fruit manager: a new next kind, a larger kind reached.
  void Update() override;
  void Destroy() override;

 private:
  void ShowChain(FruitSeriesType largest);

  FruitManager* m_FruitManager = nullptr;
  Ref<UiImage> m_NextFruit;
  std::array<Ref<SpriteRenderer>, kFruitKindCount> m_Chain;
  int m_ShownNext = -1;     // the kind shown, -1 none
  int m_ShownLargest = -1;
};

}  // namespace mg::PEVRA_BigWatermelon
