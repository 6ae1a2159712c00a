/*
 * Translates the board into the solver's terms, runs the push search in slices and turns the first
 * push of the answer back into a box cell, a direction and a walk for the role. The constructor
 * settles at once a board that is already won or that the solver cannot build; otherwise Run has
 * to be repeated until it returns true before Result holds the answer. Dead cells come from the
 * same solver board, analysed once per level with a box on each target.
 */
#include "box_pushing/push_box_hint.h"

#include <algorithm>
#include <climits>
#include <string>

#include "box_pushing/solver/board.h"
#include "box_pushing/solver/solver.h"
#include "runtime/log.h"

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
  // Whatever is not the role is taken for a box, so units may hold only boxes and the role.
  for (const UnitView& u : units) (u.type == EUnitType::ROLE ? data.roles : data.boxes).push_back(ToCell(u.tile));
  return data;
}

}  // namespace

// The search is declared after the board and is therefore destroyed before it.
struct HintSearch::Searching {
  boxlevels::Board board;
  std::unique_ptr<boxlevels::PushSearch> search;
};

HintSearch::HintSearch(const LevelModel& level, const std::vector<UnitView>& units, int stateLimit) {
  // Both early exits leave done_ set and board_ null; done_ is what keeps Run from touching the
  // null pointer.
  if (AllBoxesOnTargets(level, units)) {
    hint_.kind = PushHint::Kind::Solved;
    done_ = true;
    return;
  }
  board_ = std::make_unique<Searching>();
  std::string error;
  if (!boxlevels::Board::Build(SolverLevel(level, units), board_->board, error)) {
    // A board the solver cannot read says nothing about whether it can be won.
    LogError("pushbox: level " + std::to_string(level.id) + ": no hint, " + error);
    hint_.kind = PushHint::Kind::TooHard;
    board_.reset();
    done_ = true;
    return;
  }
  board_->search = std::make_unique<boxlevels::PushSearch>(board_->board, boxlevels::SolveLimits{.maxStates = stateLimit});
}

// Defined here because unique_ptr needs the complete Searching type to delete it.
HintSearch::~HintSearch() = default;

bool HintSearch::Run(int budget) {
  if (done_) return true;
  // A false result keeps board_, so the next call goes on with the same search.
  if (!board_->search->Run(budget)) return false;
  Finish();
  return true;
}

void HintSearch::Finish() {
  done_ = true;
  const boxlevels::Board& board = board_->board;
  const boxlevels::Solution& solution = board_->search->Result();
  switch (solution.status) {
    case boxlevels::SolveStatus::Unsolvable: hint_.kind = PushHint::Kind::NoSolution; break;
    case boxlevels::SolveStatus::Solved: hint_.kind = PushHint::Kind::Push; break;
    // Only a finished search may call a board unsolvable.
    default: hint_.kind = PushHint::Kind::TooHard; break;
  }
  // A solution without pushes has no front element to read, so it becomes Solved before front() is
  // reached.
  if (hint_.kind == PushHint::Kind::Push && solution.pushList.empty()) hint_.kind = PushHint::Kind::Solved;
  if (hint_.kind != PushHint::Kind::Push) {
    board_.reset();
    return;
  }
  const boxlevels::Push& first = solution.pushList.front();
  hint_.box = ToVec(board.CellOf(first.boxFloor));
  hint_.dir = static_cast<EDir>(first.dir);
  hint_.pushesLeft = solution.pushes;
  // The moves before the first push are the walk; the push itself steps onto the box's cell.
  Vec2i at = ToVec(board.CellOf(board.StartPlayer()));
  // With the role two cells from the box in a straight line, the first step lands between them and
  // is kept; the second lands on the box and ends the loop, leaving a walk of one cell.
  for (char m : solution.moves) {
    Vec2i step = DirStep(static_cast<EDir>(boxlevels::DirFromChar(m)));
    Vec2i next{at.x + step.x, at.y + step.y};
    if (next == hint_.box) break;
    hint_.walk.push_back(next);
    at = next;
  }
  board_.reset();
}

PushHint FindPushHint(const LevelModel& level, const std::vector<UnitView>& units, int stateLimit) {
  HintSearch search(level, units, stateLimit);
  // No stateLimit can exceed this budget, so one call is enough and the limit bounds the search.
  search.Run(INT_MAX);
  return search.Result();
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
  // On failure dead_ stays empty and IsDead answers false for every cell.
  if (!boxlevels::Board::Build(data, board, error)) return;
  for (int f = 0; f < board.FloorCount(); ++f)
    if (!board.IsLive(f) && !board.IsTarget(f)) dead_.push_back(ToVec(board.CellOf(f)));
}

bool DeadCells::IsDead(Vec2i cell) const { return std::find(dead_.begin(), dead_.end(), cell) != dead_.end(); }

}  // namespace mg::pushbox
