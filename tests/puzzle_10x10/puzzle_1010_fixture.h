#pragma once
// The 10x10 scene in an engine with tweens, input, the UI raycast and a silent audio device,
// and helpers that fill board cells with real bricks, deal chosen figures and drop them.
#include <set>
#include <string>
#include <utility>

#include "puzzle_10x10/brick.h"
#include "puzzle_10x10/figures_item.h"
#include "puzzle_10x10/game_controller_1010.h"
#include "puzzle_10x10/install_puzzle_10x10.h"
#include "puzzle_10x10/ui_game_manager_1010.h"
#include "runtime/audio/audio_install.h"
#include "runtime/audio/audio_system.h"
#include "runtime/input/input_install.h"
#include "runtime/input/input_system.h"
#include "runtime/transform.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui_controls/ui_controls_install.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {

using CellSet = std::set<std::pair<int, int>>;  // (X, Y)

// Cell sets of rows, columns and the board.
inline CellSet Row(int Y, std::set<int> gaps = {}) {
  CellSet out;
  for (int X = 0; X < 10; ++X)
    if (!gaps.count(X)) out.insert({X, Y});
  return out;
}
inline CellSet Column(int X, std::set<int> gaps = {}) {
  CellSet out;
  for (int Y = 0; Y < 10; ++Y)
    if (!gaps.count(Y)) out.insert({X, Y});
  return out;
}
inline CellSet AllBut(const CellSet& holes) {
  CellSet out;
  for (int X = 0; X < 10; ++X)
    for (int Y = 0; Y < 10; ++Y)
      if (!holes.count({X, Y})) out.insert({X, Y});
  return out;
}
inline CellSet Join(CellSet a, const CellSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

class Puzzle1010Test : public EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 64;

  void SetUp() override {
    InstallTweens(engine);
    input = InstallInput(engine);
    InstallUiControls(engine);
    InstallAudio(engine);
    InstallPuzzle1010(engine);
  }
  void LoadScene() {
    engine.LoadScene(kPuzzle1010Scene);
    Step();
    board = GameController1010::Ins;
    ui = UIGameManager1010::Ins;
    ASSERT_TRUE(board && ui);
    ASSERT_EQ(board->ItemsList.size(), 3u);
  }

  FiguresItem* Slot(int i) const { return board->ItemsList[static_cast<size_t>(i)].Get(); }
  // Every slot holds the given figure (colour 0), and the bricks of the old ones are gone.
  void Deal(int slot, int figure) {
    Slot(slot)->Init(figure, slot);
    Step();
  }
  void DealAll(int figure) {
    for (int i = 0; i < 3; ++i) Slot(i)->Init(figure, i);
    Step();
  }

  // A settled brick in each cell, as a drop leaves it.
  void Fill(const CellSet& cells) {
    for (auto [X, Y] : cells) {
      Transform* cell = board->chessTrans[X][Y].Get();
      GameObject* brick = engine.Instantiate(kPuzzle1010BrickTemplate, cell);
      board->ChessBrickArr[X][Y] = 1;
      board->chessChildObj[X][Y] = brick;
    }
  }
  CellSet Filled() const {
    CellSet out;
    for (int X = 0; X < 10; ++X)
      for (int Y = 0; Y < 10; ++Y)
        if (board->ChessBrickArr[X][Y] != 0) out.insert({X, Y});
    return out;
  }
  CellSet Highlighted() const {
    CellSet out;
    for (int X = 0; X < 10; ++X)
      for (int Y = 0; Y < 10; ++Y)
        if (board->chessTrans[X][Y]->GetChild(0)->gameObject()->activeSelf()) out.insert({X, Y});
    return out;
  }

  // The release of slot `slot` after its figure was last shown with its centre on (X, Y): what
  // a drag ends with.
  void DropAt(int slot, int X, int Y) {
    board->curItem = Slot(slot);
    board->gridIndexX = X;
    board->gridIndexY = Y;
    board->isCanDown = board->PlacePiece(Slot(slot)->figure, X, Y, true);
    Slot(slot)->OnItemEndDrag();
  }

  // Script-style pointer input, in top-left screen pixels of the 540 x 960 screen.
  void Pointer(InputEvent::Kind kind, Vec2 p) {
    input->Queue(InputEvent::Pointer(kind, p, 0));
    Step();
  }
  // Where the centre of board cell (X, Y) is on the 540 x 960 screen (top-left pixels).
  Vec2 CellOnScreen(int X, int Y) const {
    Vec3 p = board->chessTrans[X][Y]->position();
    return {p.x, 960 - p.y};
  }
  // The slot's resting place on screen (top-left pixels).
  Vec2 SlotOnScreen(int slot) const {
    Vec3 p = Slot(slot)->transform()->position();
    return {p.x, 960 - p.y};
  }

  void Step(int frames = 1) { Frames(frames, kFrame); }
  // How often the clip at path has started since the engine began.
  int Played(const std::string& path) {
    int n = 0;
    for (const auto& play : engine.GetSystem<AudioSystem>()->playLog()) n += play.clipPath == path ? 1 : 0;
    return n;
  }

  InputSystem* input = nullptr;
  GameController1010* board = nullptr;
  UIGameManager1010* ui = nullptr;
};

}  // namespace mg::test
