#include "puzzle_match/boosters.h"

#include <algorithm>

#include "host_bridge/adsdk.h"
#include "lobby/coins_system.h"
#include "puzzle_match/price_table.h"
#include "runtime/engine.h"
#include "runtime/log.h"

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

int Index(Booster b) { return static_cast<int>(b); }

}  // namespace

const BoosterInfo& Info(Booster b) { return kInfo[Index(b)]; }
int Price(Booster b) { return kBoosterPrices[Index(b)]; }

namespace Boosters {

int Owned(Booster b) {
  const char* key = Info(b).key;
  if (!PlayerPrefs::HasKey(key)) return 0;
  // A text or a float stored under the key reads as the default -1 here, like a negative count.
  int stored = PlayerPrefs::GetInt(key, -1);
  if (stored >= 0 && stored <= kMaxOwnedBoosters) return stored;
  LogError(std::string("puzzle_match: ") + key + " holds " + (stored < 0 ? "no count" : std::to_string(stored)) +
           ", read as 0");
  // Replaced, so the fault is reported once.
  PlayerPrefs::SetInt(key, 0);
  return 0;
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
  int mask = PlayerPrefs::GetInt(kArmedKey, 0);
  if (PlayerPrefs::HasKey(kArmedKey)) PlayerPrefs::DeleteKey(kArmedKey);
  return mask < 0 ? 0 : mask;
}

}  // namespace Boosters
}  // namespace mg::puzzlematch
