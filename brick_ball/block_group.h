#pragma once
// One row of blocks, standing on a row anchor and moving down one anchor per turn.
#include <array>
#include <vector>

#include "runtime/component.h"

namespace mg::brickball {

class BlockBase;

class BlockGroup : public Component {
 public:
  std::vector<Ref<BlockBase>> blockBases;
  int id = 0;
  Ref<BlockBase> blockBase;
  int per1 = 0, per2 = 0, per3 = 0, per4 = 0, per5 = 0;

  void SetBlockGroup(int num, int health);
  int GetBlockCount();
  void Move(float time);
  // Sweeps the row away; its blocks end the game unless it is a revive's clearing.
  void Destory(bool isContinue);
  void Remove(BlockBase* block);
  bool Empty() const;
};

}  // namespace mg::brickball
