/*
 * Copies the game under way from the game manager and the board model into one ELuoSiBlockRun for
 * the store, and puts such a record back. Keep gathers and saves; Resume loads, starts a fresh
 * board, fills in cells, numbers and shapes, and only then fires the events. Both do nothing when
 * the manager or the model is absent.
 */
#include "falling_blocks/eluosi_block_run_keeper.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <optional>

#include "falling_blocks/eluosi_block_controller.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_game_manager.h"
#include "falling_blocks/eluosi_block_model.h"
#include "falling_blocks/eluosi_block_run_store.h"
#include "falling_blocks/eluosi_block_shape.h"
#include "runtime/transform.h"

namespace mg::ELuoSiBlockRunKeeper {
namespace {

ELuoSiBlockModel* Model() {
  ELuoSiBlockController* controller = ELuoSiBlockController::Instance();
  return controller ? controller->eLuoSiBlockModel.Get() : nullptr;
}

std::string NameOf(const ELuoSiBlockShape* shape) { return shape ? shape->mShapeName : ""; }

}  // namespace

void Keep() {
  ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance();
  ELuoSiBlockModel* model = Model();
  if (!gm || !model || !gm->RunInProgress()) return;
  ELuoSiBlockRun run;
  run.cells = model->SettledCells();
  // A landed shape is left out because its blocks count among the settled cells; run.falling then
  // stays empty.
  if (const ELuoSiBlockShape* falling = gm->CurrentShape(); falling && !falling->hasLanded()) {
    Vec3 root = falling->transform()->position();
    // Rounded, not cut: a root at x 3.9999 belongs to cell 4, and a plain cast would give 3.
    run.falling = ELuoSiBlockRun::Piece{falling->mShapeName,
                                        {static_cast<int>(std::lround(root.x)), static_cast<int>(std::lround(root.y))},
                                        falling->QuarterTurns()};
  }
  run.next = NameOf(gm->NextShape());
  run.held = NameOf(gm->HeldShape());
  run.holdUsed = gm->mHoldUsed;
  run.score = model->Score;
  run.rows = model->Row;
  run.level = model->Level;
  run.speedSteps = gm->mCurrentLevel;
  ELuoSiBlockRunStore::Save(run);
}

bool Resume() {
  ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance();
  ELuoSiBlockModel* model = Model();
  if (!gm || !model) return false;
  std::optional<ELuoSiBlockRun> run = ELuoSiBlockRunStore::Load();
  if (!run) return false;
  // RestoreCells needs an empty board, so the refresh comes first. The refresh also drops the
  // stored game, which does no harm here because run is already a copy in memory.
  model->RefreshGame();
  model->RestoreCells(run->cells, gm->blockContainer.Get());
  model->Score = run->score;
  model->Row = run->rows;
  model->Level = run->level;
  // The best score is stored only when a game ends; this one may have gone past it already.
  model->HighScore = std::max(model->HighScore, model->Score);
  gm->RestoreShapes(*run);
  Keep();  // the new game's start dropped it
  ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::REFRESH_SCORE, std::any(0));
  ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::GAME_PAUSE);
  return true;
}

}  // namespace mg::ELuoSiBlockRunKeeper
