/*
 * Runs the level solver on the board and turns its answer into something the game can show.
 * FindPushHint takes walls and targets from the level but boxes and role from the live units, so
 * its answer fits the position in play. DeadCells works from the level alone, so one object serves
 * until the level changes.
 */
#include "box_pushing/push_box_hint.h"

#include <algorithm>

#include "box_pushing/solver/board.h"
#include "box_pushing/solver/solver.h"

namespace mg::pushbox {
namespace {

using boxlevels::Cell;

Cell ToCell(Vec2i v) { return {v.x, v.y}; }
Vec2i ToVec(Cell c) { return {c.x, c.y}; }

// The level's walls and targets with the given boxes and role.
boxlevels::LevelData SolverLevel(const LevelModel& level, const std::vector<UnitView>& units) {
  boxlevels::LevelData data;
  for (const AUnitVO& b : level.blocks) data.blocks.push_back({b.x, b.y});
  for (const AUnitVO& t : level.targets) data.targets.push_back({t.x, t.y});
  // Everything that is not the role is handed over as a box, so the caller must pass boxes and the
  // role only.
  for (const UnitView& u : units) (u.type == EUnitType::ROLE ? data.roles : data.boxes).push_back(ToCell(u.tile));
  return data;
}

}  // namespace

PushHint FindPushHint(const LevelModel& level, const std::vector<UnitView>& units, int stateLimit) {
  PushHint hint;
  if (AllBoxesOnTargets(level, units)) {
    hint.kind = PushHint::Kind::Solved;
    return hint;
  }
  boxlevels::Board board;
  std::string error;
  // A board that cannot be built leaves the default kind, NoSolution, and the error text is
  // dropped.
  if (!boxlevels::Board::Build(SolverLevel(level, units), board, error)) return hint;
  boxlevels::Solution solution = boxlevels::Solve(board, {.maxStates = stateLimit});
  if (solution.status == boxlevels::SolveStatus::LimitReached) hint.kind = PushHint::Kind::TooHard;
  if (solution.status != boxlevels::SolveStatus::Solved || solution.pushList.empty()) return hint;

  const boxlevels::Push& first = solution.pushList.front();
  hint.kind = PushHint::Kind::Push;
  hint.box = ToVec(board.CellOf(first.boxFloor));
  hint.dir = static_cast<EDir>(first.dir);
  hint.pushesLeft = solution.pushes;
  // The moves before the first push are the walk; the push itself steps onto the box's cell.
  Vec2i at = ToVec(board.CellOf(board.StartPlayer()));
  // With the role at x 1, a box at x 3 and two moves of +1, the first gives x 2 and joins the
  // walk; the second lands on the box and ends it.
  for (char m : solution.moves) {
    Vec2i step = DirStep(static_cast<EDir>(boxlevels::DirFromChar(m)));
    Vec2i next{at.x + step.x, at.y + step.y};
    if (next == hint.box) break;
    hint.walk.push_back(next);
    at = next;
  }
  return hint;
}

DeadCells::DeadCells(const LevelModel& level) {
  boxlevels::LevelData data;
  for (const AUnitVO& b : level.blocks) data.blocks.push_back({b.x, b.y});
  for (const AUnitVO& t : level.targets) data.targets.push_back({t.x, t.y});
  for (const AUnitVO& r : level.roles) data.roles.push_back({r.x, r.y});
  // Boxes do not change which cells are dead; the board only needs them to be reachable.
  for (const AUnitVO& t : level.targets) data.boxes.push_back({t.x, t.y});
  boxlevels::Board board;
  std::string error;
  // On failure the list stays empty and IsDead answers false for every cell.
  if (!boxlevels::Board::Build(data, board, error)) return;
  for (int f = 0; f < board.FloorCount(); ++f)
    if (!board.IsLive(f) && !board.IsTarget(f)) dead_.push_back(ToVec(board.CellOf(f)));
}

bool DeadCells::IsDead(Vec2i cell) const { return std::find(dead_.begin(), dead_.end(), cell) != dead_.end(); }

}  // namespace mg::pushbox
