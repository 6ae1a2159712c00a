/*
 * Maps each tool to its key, texts and price and passes counting and buying on to the shared store
 * of owned items, while WatchVideo only reports whether a video was watched and leaves adding the
 * tool to the caller.
 */
#include "tile_match/miru_tools.h"

#include <algorithm>
#include <memory>
#include <string>

#include "host_bridge/adsdk.h"
#include "lobby/owned_items.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/prefs.h"

namespace mg {
namespace {

// Rows stand in the order of MiruTool's values, which ToolInfo uses as the index: Shuffle is 2,
// the third row.
constexpr MiruToolInfo kInfo[kMiruToolCount] = {
    {"KORV_Tool_MoveOut", "移出", "把槽位里最早的三块移到上方暂存", 200},
    {"KORV_Tool_Undo", "撤回", "把最后拿走的一块放回原位", 100},
    {"KORV_Tool_Shuffle", "洗牌", "打乱棋盘上方块的颜色", 150},
};

}  // namespace

const MiruToolInfo& ToolInfo(MiruTool tool) { return kInfo[static_cast<int>(tool)]; }

namespace {
OwnedItems::Kind Stock(MiruTool tool) { return {ToolInfo(tool).key, kMaxOwnedTools}; }
}  // namespace

namespace MiruTools {

int Owned(MiruTool tool) { return OwnedItems::Owned(Stock(tool)); }
void Add(MiruTool tool, int count) { OwnedItems::Add(Stock(tool), count); }
bool Use(MiruTool tool) { return OwnedItems::Use(Stock(tool)); }
bool BuyWithCoins(MiruTool tool) { return OwnedItems::BuyWithCoins(Stock(tool), ToolInfo(tool).price); }

bool VideoAvailable() { return ADSDK::Ins && ADSDK::Ins->IsRewardedVideoAvailable(); }

void WatchVideo(std::function<void(bool)> done) {
  if (!VideoAvailable()) {
    // Runs before WatchVideo returns, so callers set their waiting state first.
    if (done) done(false);
    return;
  }
  // A host that answers twice must not pay twice.
  auto answered = std::make_shared<bool>(false);
  // Both callbacks share the flag: once true was reported, a later failure is dropped, and the
  // other way round.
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
