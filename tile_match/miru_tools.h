#pragma once
// The three tools of the game, used from the bar under the tray: move out (the three oldest
// tray tiles go to the holding row above the tray), undo (the last tile taken goes back to its
// place) and shuffle (the board's tiles swap colours among themselves). The player owns a
// count of each, stored in "KORV_Tool_<name>", bought for coins or got for watching a rewarded
// video.
#include <functional>

namespace mg {

enum class MiruTool : int { MoveOut = 0, Undo = 1, Shuffle = 2 };
inline constexpr int kMiruToolCount = 3;
// A stored count above this is as bad as a negative one.
inline constexpr int kMaxOwnedTools = 999;

struct MiruToolInfo {
  const char* key;    // preference key of the owned count
  const char* name;   // on its button
  const char* what;   // one line on the shop card
  int price;          // coins
};
const MiruToolInfo& ToolInfo(MiruTool tool);

namespace MiruTools {
// The stored count; a negative, too large or non-number value reads as 0, logged once.
int Owned(MiruTool tool);
void Add(MiruTool tool, int count);
// One less when one is owned; false (nothing changes) otherwise.
bool Use(MiruTool tool);
// Pays the price through the shared coin balance for one more; false when the balance is short.
bool BuyWithCoins(MiruTool tool);
// True when a rewarded video can be shown: a host, or development mode.
bool VideoAvailable();
// Shows a rewarded video; `done` hears true once it was watched to its end. A video that fails
// or is closed early, or no host, gives nothing and takes nothing.
void WatchVideo(std::function<void(bool)> done);
}  // namespace MiruTools

}  // namespace mg
