/*
 * Holds the fixed list of ball skins and reads and writes the player's progress with them. The
 * list is built once, on first use, while ownership and remaining videos are kept in PlayerPrefs
 * under keys made from the skin's id.
 */
#include "brick_ball/skin_catalogue.h"

#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg::brickball {
namespace {

std::string OwnedKey(int id) { return "ball " + std::to_string(id); }
std::string AdsKey(int id) { return "ball ads " + std::to_string(id); }

}  // namespace

const std::vector<BallSkinData>& SkinCatalogue() {
  static const std::vector<BallSkinData> skins = [] {
    std::vector<BallSkinData> list = {
        {.ballName = "classic", .ballZNName = "经典白球", .costType = CostType::Default, .cost = 0},
        {.ballName = "flame", .ballZNName = "烈焰", .costType = CostType::Coin, .cost = 300},
        {.ballName = "ocean", .ballZNName = "深海", .costType = CostType::Coin, .cost = 800},
        {.ballName = "melon", .ballZNName = "西瓜", .costType = CostType::Ads, .cost = 3},
        {.ballName = "planet", .ballZNName = "星球", .costType = CostType::Gem, .cost = 60},
        {.ballName = "football", .ballZNName = "足球", .costType = CostType::Coin, .cost = 1500},
        {.ballName = "candy", .ballZNName = "糖果", .costType = CostType::Ads, .cost = 3},
        {.ballName = "galaxy", .ballZNName = "星河", .costType = CostType::Gem, .cost = 150},
    };
    // The id is the row's position, and stored keys and template paths are built from it.
    // Inserting or moving a row would hand saved ownership to a different skin.
    for (size_t i = 0; i < list.size(); ++i) list[i].id = static_cast<int>(i);
    return list;
  }();
  return skins;
}

std::string BallTemplate(int id) { return "BrickBall/Ball" + std::to_string(id); }

bool SkinOwned(int id) { return id == 0 || PlayerPrefs::GetInt(OwnedKey(id), 0) == 1; }

void UnlockSkin(int id) { PlayerPrefs::SetInt(OwnedKey(id), 1); }

int SkinAdsLeft(const BallSkinData& skin) {
  int left = PlayerPrefs::GetInt(AdsKey(skin.id), skin.cost, kCountRange);
  // With a cost of 3, a stored 2 is returned as it is, while 0 or 5 is logged and read as 3. A
  // cost of 0 returns 0 without a log when nothing is stored.
  if (left < 1 || left > skin.cost) {
    if (left != skin.cost) LogError("ball ads " + std::to_string(skin.id) + ": 无效的次数 " + std::to_string(left));
    return skin.cost;
  }
  return left;
}

void SetSkinAdsLeft(int id, int value) { PlayerPrefs::SetInt(AdsKey(id), value); }

}  // namespace mg::brickball
