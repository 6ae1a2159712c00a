/*
 * Keeps the settled blocks in a grid of columns and rows and turns each landing into cleared rows,
 * points and levels. PlaceShape enters the blocks, then CheckMap pauses play, starts a blink for
 * each full row and scores at once. FinishRow empties a row when its blink ends, and the last one
 * drops the rows above and resumes play. The clearing state is shared by these steps, and
 * StopClearing cancels it for a new game.
 */
#include "falling_blocks/eluosi_block_model.h"

#include <algorithm>
#include <any>
#include <map>

#include "falling_blocks/eluosi_block_audio_manager.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_game_manager.h"
#include "falling_blocks/eluosi_block_shape.h"
#include "falling_blocks/falling_blocks_shapes.h"
#include "falling_blocks/vector3_extension.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/transform.h"
#include "runtime/tween/tweens.h"

namespace mg {

void ELuoSiBlockModel::Awake() {
  mMap = {};
  // Levels are worked out from this step, so it has to be positive before the first landing.
  if (scoreStep <= 0) {
    LogError("falling blocks: scoreStep " + std::to_string(scoreStep) + " is not positive; using " +
             std::to_string(ELuoSiBlockRules::kDefaultScoreStep));
    scoreStep = ELuoSiBlockRules::kDefaultScoreStep;
  }
  LoadData();
  CollectMasks();
}

void ELuoSiBlockModel::CollectMasks() {
  mMapMask.clear();
  GameObject* parent = mapMaskGameObject.Get();
  if (!parent) return;
  // The position in this list is used as the row number, so the masks have to come in row order,
  // starting with row 0 at the bottom.
  for (SpriteRenderer* mask : parent->GetComponentsInChildren<SpriteRenderer>()) mMapMask.emplace_back(mask);
}

// Blocks already marked for destruction are left out. FinishRow depends on this to see that a
// shape is empty right after destroying its last blocks.
std::vector<Transform*> ELuoSiBlockModel::BlocksOf(const Transform* shape) {
  std::vector<Transform*> blocks;
  if (!shape) return blocks;
  for (Transform* child : shape->children())
    if (child->gameObject()->CompareTag("Block") && !child->gameObject()->IsDestroyRequested()) blocks.push_back(child);
  return blocks;
}

GameObject* ELuoSiBlockModel::BlockAt(int column, int row) const {
  if (column < 0 || column >= kMaxColumns || row < 0 || row >= kMaxRows) return nullptr;
  GameObject* block = mMap[column][row].Get();
  if (!block || block->IsDestroyRequested()) return nullptr;
  return block;
}

bool ELuoSiBlockModel::IsInsideMap(Vec2 position) { return ELuoSiBlockRules::IsInsideMap(position); }

// One block outside the map or on an occupied cell refuses the whole shape. The grid is not
// changed, and a shape without blocks passes.
bool ELuoSiBlockModel::IsShapePositionValid(const Transform* shape, Vec2i offset) const {
  for (Transform* block : BlocksOf(shape)) {
    // Moved before rounding, exactly as if the shape stood there.
    Vec2i cell = CellOf(block->position() + Vec3{static_cast<float>(offset.x), static_cast<float>(offset.y), 0});
    if (!IsInsideMap({static_cast<float>(cell.x), static_cast<float>(cell.y)})) return false;
    // Rows above the grid have no cells: nothing can occupy them.
    if (IsOccupied(cell.x, cell.y)) return false;
  }
  return true;
}

void ELuoSiBlockModel::PlaceShape(const Transform* shape) {
  for (Transform* block : BlocksOf(shape)) {
    Vec2i cell = CellOf(block->position());
    if (cell.y >= kMaxRows) {
      // The board cannot hold it; a block this high means the stack has reached the top.
      Log("falling blocks: a block settled above the board, in row " + std::to_string(cell.y));
      mToppedOut = true;
      // Only this block is skipped; the shape's lower blocks still enter the grid and can complete
      // rows.
      continue;
    }
    if (cell.x < 0 || cell.x >= kMaxColumns || cell.y < 0) {
      LogError("falling blocks: a block settled outside the board at column " + std::to_string(cell.x) + ", row " +
               std::to_string(cell.y));
      continue;
    }
    mMap[cell.x][cell.y] = block->gameObject();
  }
  // Runs after the whole shape is entered, or a row completed by its last block would be missed.
  CheckMap();
}

bool ELuoSiBlockModel::CheckIsRowFull(int row) const {
  for (int column = 0; column < kMaxColumns; ++column)
    if (!IsOccupied(column, row)) return false;
  return true;
}

void ELuoSiBlockModel::CheckMap() {
  std::vector<int> fullRows = ELuoSiBlockRules::FindFullRows([this](int c, int r) { return IsOccupied(c, r); });
  for (size_t i = 0; i < fullRows.size(); ++i) {
    ++Row;
    if (ELuoSiBlockAudioManager* audio = ELuoSiBlockAudioManager::Instance()) audio->PlayLineClear();
  }
  int count = static_cast<int>(fullRows.size());
  if (count > 0) {
    // Play waits until the last row is finished, or a new shape could fall onto rows that are
    // about to move.
    if (ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance()) gm->PauseGame();
    ClearOneRow(fullRows);
  }
  // Runs for landings without a full row too. The level is derived from the new score, so it comes
  // second, and the refresh event comes last so that its listeners find the final numbers.
  UpdateScore(count);
  if (count >= 1) UpdateLevel();
  ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::REFRESH_SCORE, std::any(0));
}

void ELuoSiBlockModel::ClearOneRow(const std::vector<int>& fullRows) {
  if (fullRows.empty()) return;
  mClearedRows = fullRows;
  mClearingRows = static_cast<int>(fullRows.size());
  // Each finish carries the number of its own clearing. If StopClearing raises it from 0 to 1, a
  // finish still holding 0 does nothing, even when a new clearing is under way.
  int generation = mClearGeneration;
  Ref<ELuoSiBlockModel> self(this);
  for (int row : fullRows) {
    auto finish = [self, row, generation] {
      if (ELuoSiBlockModel* model = self.Get()) model->FinishRow(row, generation);
    };
    SpriteRenderer* mask = row < static_cast<int>(mMapMask.size()) ? mMapMask[row].Get() : nullptr;
    if (!mask) {
      // No mask over this row: it still takes the blink's time, so the pause is the same.
      DOVirtual::DelayedCall(this, kBlinkSeconds * kBlinkLoops, finish);
      continue;
    }
    DOFloat(
        mask, [mask] { return mask->color.a; }, [mask](float a) { mask->color.a = a; }, 1.0f, kBlinkSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(kBlinkLoops, LoopType::Restart)
        .OnComplete(finish);
  }
}

void ELuoSiBlockModel::FinishRow(int row, int generation) {
  if (generation != mClearGeneration || mClearingRows <= 0) return;
  if (row < static_cast<int>(mMapMask.size())) {
    if (SpriteRenderer* mask = mMapMask[row].Get()) mask->color = Color::White().WithAlpha(0);
  }
  // A shape with several blocks in the row is listed several times; the destroy check below keeps
  // it from being destroyed twice.
  std::vector<Ref<GameObject>> shapes;
  for (int column = 0; column < kMaxColumns; ++column) {
    if (GameObject* block = BlockAt(column, row)) {
      Transform* parent = block->transform()->parent();
      if (parent && parent->gameObject()->GetComponent<ELuoSiBlockShape>()) shapes.emplace_back(parent->gameObject());
      Destroy(block);
    }
    mMap[column][row].Reset();
  }
  // A landed shape whose last block is gone would stay behind as an empty object that still
  // runs every frame, one more per landing.
  for (const Ref<GameObject>& ref : shapes) {
    GameObject* shape = ref.Get();
    if (shape && !shape->IsDestroyRequested() && BlocksOf(shape->transform()).empty()) Destroy(shape);
  }
  // Rows move only after the last one is done, because pending finishes hold row numbers from
  // before the move. With rows 2 and 5 clearing, moving after row 2 would bring row 5 down to 4,
  // and the second finish would empty the wrong row.
  if (--mClearingRows > 0) return;
  MoveLines(mClearedRows);
  mClearedRows.clear();
  // A block resting in row 20 has ended the game; play stays stopped.
  if (IsRowTwentyOccupied() || mToppedOut) return;
  // If the player's pause panel is up, StartGame refuses, and closing the panel resumes play
  // instead.
  if (ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance()) gm->StartGame();
}

void ELuoSiBlockModel::MoveLines(const std::vector<int>& clearedRows) {
  if (clearedRows.empty()) return;
  // Goes from the bottom up, so each target row has already been emptied or moved. With rows 0 and
  // 2 cleared, row 1 drops by 1 into row 0, then row 3 drops by 2 into row 1.
  for (int row = 0; row < kNormalRows; ++row) {
    int drop = ELuoSiBlockRules::DropDistance(row, clearedRows);
    if (drop == 0) continue;
    for (int column = 0; column < kMaxColumns; ++column) {
      GameObject* block = BlockAt(column, row);
      mMap[column][row].Reset();
      if (!block) continue;
      mMap[column][row - drop] = block;
      block->transform()->Translate({0, -static_cast<float>(drop), 0});
    }
  }
}

// The high score follows the score during play, but only in memory; SaveData writes it out.
void ELuoSiBlockModel::UpdateScore(int rowsCleared) {
  Score += ELuoSiBlockRules::LandingPoints(rowsCleared);
  if (Score > HighScore) HighScore = Score;
}

// A landing that takes Level from 1 to 3 still calls UpgradeLevel once, so the level shown and the
// number of speed steps are separate counts.
void ELuoSiBlockModel::UpdateLevel() {
  int level = ELuoSiBlockRules::LevelForScore(Score, scoreStep);
  if (level <= Level) return;
  Level = level;
  if (ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance()) gm->UpgradeLevel();
}

bool ELuoSiBlockModel::IsRowTwentyOccupied() const {
  for (int column = 0; column < kMaxColumns; ++column)
    if (IsOccupied(column, kNormalRows)) return true;
  return false;
}

// Not a plain question: each call that finds the game ended also saves the high score. HasEnded
// answers without saving.
bool ELuoSiBlockModel::IsGameOver() {
  if (!HasEnded()) return false;
  SaveData();
  return true;
}

// A single settled block is enough to count as touched, even with no points and no rows.
bool ELuoSiBlockModel::IsUntouched() const {
  if (Score > 0 || Row > 0) return false;
  for (int c = 0; c < kMaxColumns; ++c)
    for (int r = 0; r < kMaxRows; ++r)
      if (IsOccupied(c, r)) return false;
  return true;
}

ELuoSiBlockRun::Cells ELuoSiBlockModel::SettledCells() const {
  ELuoSiBlockRun::Cells cells{};
  for (int row = 0; row < kNormalRows; ++row) {
    // Rows being cleared are gone, and the rows above them drop, as MoveLines will make them.
    if (std::find(mClearedRows.begin(), mClearedRows.end(), row) != mClearedRows.end()) continue;
    // A game kept in the middle of a clearing is stored as it will look afterwards: with row 3
    // clearing, a block in row 5 is stored in row 4.
    int to = row - ELuoSiBlockRules::DropDistance(row, mClearedRows);
    for (int column = 0; column < kMaxColumns; ++column) {
      GameObject* block = BlockAt(column, row);
      if (!block) continue;
      Transform* parent = block->transform()->parent();
      const ELuoSiBlockShape* shape = parent ? parent->gameObject()->GetComponent<ELuoSiBlockShape>() : nullptr;
      // Stored as colour index plus one, because 0 means an empty cell: colour 2 becomes 3, and
      // RestoreCells takes the one off again.
      cells[column][to] = (shape ? shape->mColorIndex : 0) + 1;
    }
  }
  return cells;
}

void ELuoSiBlockModel::RestoreCells(const ELuoSiBlockRun::Cells& cells, Transform* container) {
  // Blocks are grouped by colour, not by the shapes they fell in, and each group becomes one
  // shape. Two cells of value 3 at the left end of row 0 become the group of colour 2 with (0, 0)
  // and (1, 0).
  std::map<int, std::vector<Vec2i>> byColor;
  for (int column = 0; column < kMaxColumns; ++column)
    for (int row = 0; row < kNormalRows; ++row)
      if (cells[column][row] > 0) byColor[cells[column][row] - 1].push_back({column, row});
  for (const auto& [color, at] : byColor) {
    ELuoSiBlockShape* shape = BuildKeptBlocks(color, at, container);
    for (Transform* block : BlocksOf(shape->transform())) {
      // The cell is read from where the block really stands, so the order of the shape's children
      // does not matter.
      Vec2i cell = CellOf(block->position());
      mMap[cell.x][cell.y] = block->gameObject();
    }
  }
}

// The order is a contract: the panels read the numbers by position, high score first and score
// second.
std::vector<int> ELuoSiBlockModel::GetScoreInfo() const { return {HighScore, Score, Row, Level}; }

// Wipes the saved high score as well as the running numbers, but leaves the blocks on the board.
void ELuoSiBlockModel::ClearData() {
  Row = 0;
  Level = 0;
  Score = 0;
  HighScore = 0;
  SaveData();
}

// Raising the generation disarms finishes that still arrive, and killing the tweens stops the
// blinks and the delayed calls made for rows without a mask. The masks are then made transparent,
// since a blink cut short would leave its row partly covered.
void ELuoSiBlockModel::StopClearing() {
  ++mClearGeneration;
  mClearingRows = 0;
  mClearedRows.clear();
  KillTweensOf(this);
  for (const Ref<SpriteRenderer>& ref : mMapMask) {
    SpriteRenderer* mask = ref.Get();
    if (!mask) continue;
    KillTweensOf(mask);
    mask->color = Color::White().WithAlpha(0);
  }
}

// The clearing is stopped before the grid is emptied, so no old blink can touch the new board.
// RestartGame destroys the shapes that the grid referred to. The high score is kept, and the event
// comes last so that its listeners read zeros.
void ELuoSiBlockModel::RefreshGame() {
  StopClearing();
  mMap = {};
  mToppedOut = false;
  ELuoSiBlockRunStore::Clear();  // the game kept so far is over
  if (ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance()) gm->RestartGame();
  Score = 0;
  Row = 0;
  Level = 0;
  ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::REFRESH_SCORE, std::any(0));
}

// Without a saved value the high score starts at 0.
void ELuoSiBlockModel::LoadData() { HighScore = PlayerPrefs::GetInt(kHighScoreKey, 0, kCountRange); }

void ELuoSiBlockModel::SaveData() { PlayerPrefs::SetInt(kHighScoreKey, HighScore); }

}  // namespace mg
