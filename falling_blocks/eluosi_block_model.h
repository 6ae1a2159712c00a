#pragma once
// The rule keeper of the falling-blocks board: the grid of settled blocks, the validity test
// for a falling shape, settling, full rows (blinked, then removed, with the blocks above
// dropped), and the four numbers the player sees. Lives on the scene object tagged "Model".
#include <array>
#include <string>
#include <vector>

#include "falling_blocks/board_rules.h"
#include "falling_blocks/eluosi_block_run_store.h"
#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {

class SpriteRenderer;

class ELuoSiBlockModel : public Component {
 public:
  static constexpr int kMaxColumns = ELuoSiBlockRules::kMaxColumns;
  static constexpr int kMaxRows = ELuoSiBlockRules::kMaxRows;
  static constexpr int kNormalRows = ELuoSiBlockRules::kNormalRows;
  static constexpr const char* kHighScoreKey = "ELuoShiBlock_HighestScore";
  // One blink of a full row's mask, and how many blinks before the row goes.
  static constexpr float kBlinkSeconds = 0.2f;
  static constexpr int kBlinkLoops = 4;

  int scoreStep = ELuoSiBlockRules::kDefaultScoreStep;  // points per level, positive
  Ref<GameObject> mapMaskGameObject;                    // parent of the row masks
  std::vector<Ref<SpriteRenderer>> mMapMask;            // entry r lies over board row r
  std::array<std::array<Ref<GameObject>, kMaxRows>, kMaxColumns> mMap;  // [column][row]

  int Row = 0;
  int Level = 0;
  int Score = 0;
  int HighScore = 0;

  void Awake() override;

  bool IsShapePositionValid(const Transform* shape) const { return IsShapePositionValid(shape, {0, 0}); }
  // The same test for the shape moved by whole cells, without moving it: how far a shape can
  // fall is asked both by its fall and by its landing preview.
  bool IsShapePositionValid(const Transform* shape, Vec2i offset) const;
  static bool IsInsideMap(Vec2 position);
  void PlaceShape(const Transform* shape);
  void CheckMap();
  bool CheckIsRowFull(int row) const;
  void ClearOneRow(const std::vector<int>& fullRows);
  void MoveLines(const std::vector<int>& clearedRows);
  void UpdateScore(int rowsCleared);
  void UpdateLevel();
  bool IsGameOver();
  // The same test without storing the record: the board has reached the top.
  bool HasEnded() const { return mToppedOut || IsRowTwentyOccupied(); }
  // Nothing has happened in this game yet: no points, no rows, no settled block.
  bool IsUntouched() const;
  // HighScore, Score, Row, Level, in that order.
  std::vector<int> GetScoreInfo() const;
  void ClearData();
  void RefreshGame();
  void LoadData();
  void SaveData();

  // The settled block in a cell, or null (empty, destroyed, or outside the grid).
  GameObject* BlockAt(int column, int row) const;
  bool IsOccupied(int column, int row) const { return BlockAt(column, row) != nullptr; }
  // A clearing blink is running; play stays paused until it ends.
  bool IsClearing() const { return mClearingRows > 0; }

  // The settled play rows by colour as they will stand once a running clearing has ended: what
  // a kept game brings back.
  ELuoSiBlockRun::Cells SettledCells() const;
  // Kept cells settled on the empty board of a new game, as one landed shape per colour under
  // `container`.
  void RestoreCells(const ELuoSiBlockRun::Cells& cells, Transform* container);

  // The blocks of a shape: its direct children tagged "Block".
  static std::vector<Transform*> BlocksOf(const Transform* shape);

 private:
  void CollectMasks();
  void FinishRow(int row, int generation);
  void StopClearing();
  bool IsRowTwentyOccupied() const;

  std::vector<int> mClearedRows;  // rows of the running clearing, lowest first
  int mClearingRows = 0;       // rows still blinking
  int mClearGeneration = 0;    // bumped by a new game, so blinks of the old one are ignored
  bool mToppedOut = false;     // a block landed above the grid's top row
};

}  // namespace mg
