#include "tile_match/miru_tools.h"

#include <algorithm>
#include <memory>
#include <string>

#include "host_bridge/adsdk.h"
#include "lobby/coins_system.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/prefs.h"

namespace mg {
namespace {

constexpr MiruToolInfo kInfo[kMiruToolCount] = {
    {"KORV_Tool_MoveOut", "移出", "把槽位里最早的三块移到上方暂存", 200},
    {"KORV_Tool_Undo", "撤回", "把最后拿走的一块放回原位", 100},
    {"KORV_Tool_Shuffle", "洗牌", "打乱棋盘上方块的颜色", 150},
};

}  // namespace

const MiruToolInfo& ToolInfo(MiruTool tool) { return kInfo[static_cast<int>(tool)]; }

namespace MiruTools {

int Owned(MiruTool tool) {
  // A negative, too large or non-number count (an edited or damaged file) is reported once by
  // the store and reads as none.
  return PlayerPrefs::GetInt(ToolInfo(tool).key, 0, PrefRange{0, kMaxOwnedTools});
}

void Add(MiruTool tool, int count) {
  int owned = Owned(tool);
  PlayerPrefs::SetInt(ToolInfo(tool).key, std::min(kMaxOwnedTools, owned + std::max(0, count)));
}

bool Use(MiruTool tool) {
  int owned = Owned(tool);
  if (owned <= 0) return false;
  PlayerPrefs::SetInt(ToolInfo(tool).key, owned - 1);
  return true;
}

bool BuyWithCoins(MiruTool tool) {
  int price = ToolInfo(tool).price;
  if (CoinsSystem::Instance().coins() < price) return false;
  CoinsSystem::Instance().SpendCoins(price);
  Add(tool, 1);
  Log(std::string("tile match: bought ") + ToolInfo(tool).key + " for " + std::to_string(price) + " coins");
  return true;
}

bool VideoAvailable() { return ADSDK::Ins && (ADSDK::Ins->hostService() || Engine::Current().config().devMode); }

void WatchVideo(std::function<void(bool)> done) {
  if (!VideoAvailable()) {
    if (done) done(false);
    return;
  }
  // A host that answers twice must not pay twice.
  auto answered = std::make_shared<bool>(false);
  ADSDK::Ins->ShowAudio(
      [done, answered] {
        if (*answered) return;
        *answered = true;
        if (done) done(true);
      },
      [done, answered] {
        if (*answered) return;
        *answered = true;
        if (done) done(false);
      });
}

}  // namespace MiruTools
}  // namespace mg
