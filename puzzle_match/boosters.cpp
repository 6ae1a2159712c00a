/*
 * Every call turns a Booster into an array index or an OwnedItems stock made of its preference key
 * and the cap, so counts, spending and buying share one path. The choice from the start popup
 * travels as a bit mask in a single preference: SetArmed stores it and TakeArmed reads and removes
 * it.
 */
#include "puzzle_match/boosters.h"

#include <algorithm>

#include "host_bridge/adsdk.h"
#include "lobby/owned_items.h"
#include "puzzle_match/price_table.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/prefs.h"

namespace mg::puzzlematch {
namespace {

// Rows are found by enum value, so they must stay in the order of Booster, as must kBoosterPrices.
constexpr BoosterInfo kInfo[kBoosterKinds] = {
    {"booster_extra_moves", "+3步", "开局多 3 步"},
    {"booster_line", "直线", "开局在棋盘上放一个直线消除块"},
    {"booster_bomb", "彩虹球", "开局在棋盘上放一个彩虹球"},
    {"booster_hammer", "锤子", "敲掉一个方块或一层障碍，不耗步数"},
    {"booster_swap", "交换", "任意交换相邻两块，不耗步数"},
    {"booster_shuffle", "洗牌", "重新打乱棋盘，不耗步数"},
};
constexpr const char* kArmedKey = "booster_armed";

int Index(Booster b) { return static_cast<int>(b); }
OwnedItems::Kind Stock(Booster b) { return {kInfo[Index(b)].key, kMaxOwnedBoosters}; }

}  // namespace

const BoosterInfo& Info(Booster b) { return kInfo[Index(b)]; }
int Price(Booster b) { return kBoosterPrices[Index(b)]; }

namespace Boosters {

int Owned(Booster b) { return OwnedItems::Owned(Stock(b)); }
void Add(Booster b, int count) { OwnedItems::Add(Stock(b), count); }
bool Use(Booster b) { return OwnedItems::Use(Stock(b)); }
bool BuyWithCoins(Booster b) { return OwnedItems::BuyWithCoins(Stock(b), Price(b)); }

bool VideoAvailable() { return ADSDK::Ins && ADSDK::Ins->IsRewardedVideoAvailable(); }

void GetWithVideo(Booster b, std::function<void(bool)> done) {
  if (!VideoAvailable()) {
    if (done) done(false);
    return;
  }
  ADSDK::Ins->ShowAudio(
      [b, done] {
        // The booster is stored before done runs, so a listener that rereads the count sees it.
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
  // Six kinds give a range of 0 to 63.
  int mask = PlayerPrefs::GetInt(kArmedKey, 0, PrefRange{0, (1 << kBoosterKinds) - 1});
  // Deleting the key makes the choice count once: a second call reads the default 0.
  if (PlayerPrefs::HasKey(kArmedKey)) PlayerPrefs::DeleteKey(kArmedKey);
  return mask;
}

}  // namespace Boosters
}  // namespace mg::puzzlematch
