#pragma once
// One deal being played with the game's own rule code: the cover test decides what is free
// and the tray's rule decides what vanishes, what loses and what wins. The players below keep
// only what they choose; a take can be undone, so they can try a click and take it back.
#include <vector>

#include "tile_match/rules/miru_board_rules.h"

namespace mg::stagegen {

class RulesBoard {
 public:
  RulesBoard(const MiruStage& stage, const std::vector<MiruDealtTile>& deal);

  int tileCount() const { return static_cast<int>(deal_.size()); }
  MiruType Type(int tile) const { return deal_[static_cast<size_t>(tile)].type; }
  // Free tiles on the board, in no particular order.
  const std::vector<int>& Free() const { return free_; }
  const std::vector<MiruType>& Tray() const { return tray_; }
  int left() const { return left_; }
  bool lost() const { return lost_; }
  bool won() const { return won_; }
  // How many tiles taking this one would free.
  int WouldFree(int tile);
  // How many tiles this one lies on.
  int LiesOn(int tile) const { return static_cast<int>(under_[static_cast<size_t>(tile)].size()); }

  // Takes a free tile into the tray, as a click does once the tile has landed.
  void Take(int tile);
  // Takes back the last Take.
  void Undo();

 private:
  struct Step {
    int tile = 0;
    std::vector<MiruType> tray;
    bool lost = false;
    bool won = false;
  };
  bool FreeNow(int tile) const;
  void AddFree(int tile);
  void RemoveFree(int tile);

  std::vector<MiruDealtTile> deal_;
  std::vector<MiruGrid> grids_;
  std::vector<std::vector<int>> under_;  // tiles each one lies on
  std::vector<int> free_;
  std::vector<int> freeAt_;  // index into free_, or -1
  std::vector<MiruType> tray_;
  std::vector<Step> history_;
  int left_ = 0;
  bool lost_ = false;
  bool won_ = false;
};

}  // namespace mg::stagegen
