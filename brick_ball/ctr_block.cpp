/*
 * Keeps the list of live block rows and moves it on by one turn at a time. A turn change tells
 * each living row to move, waits for the move to end, spawns a fresh row at the first anchor and
 * then hands control back to CtrGame, which unlocks input. Rows come from pools that CtrPool sets
 * up by template path, and the list holds weak references that may have died, so walks over it
 * test each entry.
 */
#include "brick_ball/ctr_block.h"

#include <algorithm>

#include "brick_ball/block_base.h"
#include "brick_ball/block_group.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/play_hud.h"
#include "brick_ball/pool_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"

namespace mg::brickball {

void CtrBlock::SpwanBlock(int numY, int health) {
  if (transfomY.empty()) return;
  CtrPool* pools = CtrPool::instance();
  if (!pools) return;
  // The anchor index is clamped but the row still gets the raw numY: with 9 anchors, 12 spawns at
  // anchor 8 and -1 at anchor 0.
  size_t anchor = static_cast<size_t>(std::clamp(numY, 0, static_cast<int>(transfomY.size()) - 1));
  GameObject* obj = PoolManager::Spawn(pools->pBlockGroups, transfomY[anchor]->position());
  if (!obj) return;
  auto* row = obj->GetComponent<BlockGroup>();
  row->blockBases.clear();
  blockGroups.push_back(row);
  row->SetBlockGroup(numY, health);
}

void CtrBlock::ShuffleSlot() { firstTransform = Utility::ShuffleList(firstTransform); }

Sprite CtrBlock::GetBlockSprite() const {
  if (blockSprites.empty()) return {};
  return blockSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(blockSprites.size())))];
}

void CtrBlock::NextTurn(float time) {
  PlayEffect(SoundList::sound_play_sfx_block_down);
  StartCoroutine(NextTurnCo(time));
}

// The wait equals the move time, so anchor 0 is vacated before the new row appears there.
// turnCount was already raised by CtrGame::NextTurn, so the new row gets the new turn's health.
Routine CtrBlock::NextTurnCo(float time) {
  // A copy: a row reaching the bottom leaves the list while it is walked.
  for (auto rows = blockGroups; const Ref<BlockGroup>& row : rows)
    if (BlockGroup* r = row.Get()) r->Move(time);
  co_await WaitForSeconds{time};
  CtrGame* game = CtrGame::instance();
  SpwanBlock(0, game ? game->turnCount : 1);
  if (game) game->NextTurnMoveEnd();
}

void CtrBlock::DestroyContinueBlock() {
  PlayEffect(SoundList::sound_play_sfx_revival);
  // SpwanBlock appends, so the front is the oldest row. No index advances: reaching the next row
  // depends on Destory taking this one off the list. A dead reference also uses up one of the four
  // passes.
  for (int i = 0; i < 4 && !blockGroups.empty(); ++i) {
    BlockGroup* row = blockGroups.front().Get();
    if (!row) {
      blockGroups.erase(blockGroups.begin());
      continue;
    }
    row->Destory(true);
  }
}

// Dead references and empty rows count as cleared, and so does an empty list.
void CtrBlock::CheckAllClear() {
  for (const Ref<BlockGroup>& row : blockGroups)
    if (BlockGroup* r = row.Get(); r && !r->Empty()) return;
  if (PlayHud* hud = PlayHud::instance()) hud->AllClear();
}

// Also sweeps out dead references. This shifts the list, so a caller walking it needs a copy, as
// in NextTurnCo.
void CtrBlock::Remove(BlockGroup* group) {
  blockGroups.erase(std::remove_if(blockGroups.begin(), blockGroups.end(),
                                   [group](const Ref<BlockGroup>& g) { return !g || g.Get() == group; }),
                    blockGroups.end());
}

int CtrBlock::BlockCount() const {
  int n = 0;
  for (const Ref<BlockGroup>& row : blockGroups)
    if (BlockGroup* r = row.Get())
      for (const Ref<BlockBase>& b : r->blockBases) n += b.IsAlive() ? 1 : 0;
  return n;
}

void CtrPool::Awake() {
  PoolManager::CreatePool(pBlockGroups, 10, false, 0);
  PoolManager::CreatePool(pComboEffect, 10, false, 0);
  PoolManager::CreatePool(pBlockDefault, 20, false, 0);
  PoolManager::CreatePool(pBlockAddBall, 8, false, 0);
  PoolManager::CreatePool(pFxBlockHit, 10, false, 0);
  PoolManager::CreatePool(pFxBlockBoom, 5, false, 0);
  PoolManager::CreatePool(pFxBallGet, 3, false, 0);
  PoolManager::CreatePool(pRoket, 1, true, 1);
}

}  // namespace mg::brickball
