/*
 * Fills a row with pooled blocks, steps it down the field's anchors and hands it back at the end.
 * SetBlockGroup draws the count and the columns; Move then raises id and glides to the matching
 * anchor. Arriving at the last anchor sweeps the row from the tween's callback, which ends the
 * game if the list held an entry. Single blocks leave through Remove.
 */
#include "brick_ball/block_group.h"

#include <algorithm>

#include "brick_ball/block_base.h"
#include "brick_ball/brick_ball_rules.h"
#include "brick_ball/ctr_block.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/pool_manager.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/tween/tweens.h"

namespace mg::brickball {

// Turn 1 is used while there is no game. Fields past draw.used keep what an earlier draw left in
// them.
int BlockGroup::GetBlockCount() {
  int r = Random::Range(0, 100);
  CtrGame* game = CtrGame::instance();
  rules::BlockCountDraw draw = rules::BlockCount(game ? game->turnCount : 1, r);
  int* pers[] = {&per1, &per2, &per3, &per4, &per5};
  for (int i = 0; i < draw.used; ++i) *pers[i] = draw.thresholds[static_cast<size_t>(i)];
  return draw.count;
}

// The shuffle makes the first n slots a random choice of distinct columns. Index 0 is the add-ball
// block, so a count of 4 gives that one and three numbered blocks. The row must already stand at
// its height, because blocks take their y from it.
void BlockGroup::SetBlockGroup(int num, int health) {
  id = num;
  CtrBlock* field = CtrBlock::instance();
  CtrPool* pools = CtrPool::instance();
  if (!field || !pools) return;
  field->ShuffleSlot();
  int n = GetBlockCount();
  int slots = static_cast<int>(field->firstTransform.size());
  for (int i = 0; i < slots && i < n; ++i) {
    const std::string& prefab = i == 0 ? pools->pBlockAddBall : pools->pBlockDefault;
    GameObject* obj = PoolManager::Spawn(prefab, {0, 0, 0});
    if (!obj) continue;
    auto* block = obj->GetComponent<BlockBase>();
    block->Reset();
    obj->transform()->SetParent(transform(), true);
    blockBases.push_back(block);
    blockBase = block;
    Vec3 slot = field->firstTransform[static_cast<size_t>(i)]->position();
    obj->transform()->SetPosition({slot.x, transform()->position().y, slot.z});
    // Numbered blocks drop in from just above their slot.
    if (!block->isBall) obj->transform()->SetLocalPosition(obj->transform()->localPosition() + Vec3{0, 0.3f, 0});
    block->blockGroup = this;
    block->SetData(health);
  }
}

void BlockGroup::Move(float time) {
  CtrBlock* field = CtrBlock::instance();
  if (!field || field->transfomY.empty()) return;
  ++id;
  int last = static_cast<int>(field->transfomY.size()) - 1;
  Vec3 to = field->transfomY[static_cast<size_t>(std::min(id, last))]->position();
  DOMove(transform(), to, time).SetEase(Ease::InOutSine).OnComplete([this] {
    CtrBlock* f = CtrBlock::instance();
    if (f && id >= static_cast<int>(f->transfomY.size()) - 1) Destory(false);
  });
}

void BlockGroup::Remove(BlockBase* block) {
  blockBases.erase(std::remove_if(blockBases.begin(), blockBases.end(),
                                  [block](const Ref<BlockBase>& b) { return !b || b.Get() == block; }),
                   blockBases.end());
}

bool BlockGroup::Empty() const {
  return std::none_of(blockBases.begin(), blockBases.end(), [](const Ref<BlockBase>& b) { return b.IsAlive(); });
}

void BlockGroup::Destory(bool isContinue) {
  int n = static_cast<int>(blockBases.size());
  // Destroying a block can shorten the list through Remove, so the front is fetched afresh on
  // every pass instead of holding an iterator.
  while (!blockBases.empty()) {
    BlockBase* block = blockBases.front().Get();
    if (!block) {
      blockBases.erase(blockBases.begin());
      continue;
    }
    size_t before = blockBases.size();
    block->Destory();
    // A block already destroyed leaves the list here, or this loop would never end.
    if (blockBases.size() == before) blockBases.erase(blockBases.begin());
  }
  if (n >= 1 && !isContinue)
    if (CtrGame* game = CtrGame::instance()) game->GameOver();
  blockBases.clear();
  if (CtrBlock* field = CtrBlock::instance()) field->Remove(this);
  // A move still running would go on shifting the pooled row and could call Destory again from its
  // callback.
  KillTweensOf(transform());
  PoolManager::Despawn(gameObject());
}

}  // namespace mg::brickball
