#include "puzzle_match/boosters.h"

#include <algorithm>

#include "host_bridge/adsdk.h"
#include "lobby/coins_system.h"
#include "puzzle_match/price_table.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/prefs.h"

namespace mg::puzzlematch {
namespace {

constexpr BoosterInfo kInfo[kBoosterKinds] = {
    {"booster_extra_moves", "+3步", "开局多 3 步"},
    {"booster_line", "直线", "开局在棋盘上放一个直线消除块"},
    {"booster_bomb", "彩虹球", "开局在棋盘上放一个彩虹球"},
    {"booster_hammer", "锤子", "敲掉一个方块或一层障碍，不耗步数"},
    {"booster_swap", "交换", "任意交换相邻两块，不耗步数"},
    {"booster_shuffle", "洗牌", "重新打乱棋盘，不耗步数"},
};
constexpr const char* kArmedKey = "booster_armed";
constexpr PrefRange kOwnedRange{0, kMaxOwnedBoosters};

int Index(Booster b) { return static_cast<int>(b); }

}  // namespace

const BoosterInfo& Info(Booster b) { return kInfo[Index(b)]; }
int Price(Booster b) { return kBoosterPrices[Index(b)]; }

namespace Boosters {

int Owned(Booster b) {
  // The ranged read: a negative, too large or non-number count reads as 0, reported once.
  return PlayerPrefs::GetInt(Info(b).key, 0, kOwnedRange);
}

void Add(Booster b, int count) {
  int owned = Owned(b);
  int next = std::min(kMaxOwnedBoosters, owned + std::max(0, count));
  if (next != owned || !PlayerPrefs::HasKey(Info(b).key)) PlayerPrefs::SetInt(Info(b).key, next);
}

bool Use(Booster b) {
  int owned = Owned(b);
  if (owned <= 0) return false;
  PlayerPrefs::SetInt(Info(b).key, owned - 1);
  return true;
}

bool BuyWithCoins(Booster b) {
  if (CoinsSystem::Instance().coins() < Price(b)) return false;
  CoinsSystem::Instance().SpendCoins(Price(b));
  Add(b, 1);
  Log(std::string("puzzle_match: bought ") + Info(b).key + " for " + std::to_string(Price(b)) + " coins");
  return true;
}

bool VideoAvailable() { return ADSDK::Ins && (ADSDK::Ins->hostService() || Engine::Current().config().devMode); }

void GetWithVideo(Booster b, std::function<void(bool)> done) {
  if (!VideoAvailable()) {
    if (done) done(false);
    return;
  }
  ADSDK::Ins->ShowAudio(
      [b, done] {
        Add(b, 1);
        if (done) done(true);
      },
      [done] {
        if (done) done(false);
      });
}

void SetArmed(int mask) {
  if (PlayerPrefs::GetInt(kArmedKey, 0) != mask) PlayerPrefs::SetInt(kArmedKey, mask);
}

int TakeArmed() {
  int mask = PlayerPrefs::GetInt(kArmedKey, 0, PrefRange{0, (1 << kBoosterKinds) - 1});
  if (PlayerPrefs::HasKey(kArmedKey)) PlayerPrefs::DeleteKey(kArmedKey);
  return mask;
}

}  // namespace Boosters
}  // namespace mg::puzzlematch
