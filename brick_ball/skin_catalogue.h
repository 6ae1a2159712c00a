#pragma once
// The ball skins: what each costs and how it is unlocked. A skin's picture is the sprite
// "skin_" + ballName; its ball template is "BrickBall/Ball" + id.
#include <string>
#include <vector>

namespace mg::brickball {

enum class CostType { Default = 0, Coin = 1, Gem = 2, Ads = 3 };

struct BallSkinData {
  int id = 0;
  bool isUnlock = false;
  std::string ballName;
  std::string ballZNName;
  CostType costType = CostType::Default;
  int cost = 0;
};

// The catalogue: skin 0 is free and always owned. Coin prices are a few games' rewards each.
const std::vector<BallSkinData>& SkinCatalogue();
std::string BallTemplate(int id);

// The stored ownership and video count of a skin ("ball {0}", "ball ads {0}").
bool SkinOwned(int id);
void UnlockSkin(int id);
// Videos still to watch: the stored count, or `cost` when none is stored or it is out of range.
int SkinAdsLeft(const BallSkinData& skin);
void SetSkinAdsLeft(int id, int value);

}  // namespace mg::brickball
