/*
 * Finds a swap that demonstrates something the player has not been taught. Each lesson pairs a
 * cheap test of the board with a test of the clear a swap would cause; FindLesson runs the first,
 * then tries swaps on copies of the board until the second agrees. LessonStore keeps what was
 * taught in preferences.
 */
#include "puzzle_match/lessons.h"

#include "runtime/engine.h"

namespace mg::puzzlematch {
namespace {

bool Always(const Board&) { return true; }
bool HasIce(const Board& b) { return b.IceLeft() > 0; }
bool HasCrates(const Board& b) { return b.CratesLeft() > 0; }
bool HasChains(const Board& b) { return b.ChainsLeft() > 0; }
bool HasIngredients(const Board& b) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.Get({x, y}).ingredient()) return true;
  return false;
}

// The fold accepts a created piece of any listed kind, so one lesson covers both line directions.
template <Special... kinds>
bool Makes(const ClearPlan& plan, const Board&) {
  for (const auto& [cell, piece] : plan.create)
    if (((piece.special == kinds) || ...)) return true;
  return false;
}

bool ClearsOnIce(const ClearPlan& plan, const Board& b) {
  for (Cell c : plan.cells)
    if (b.Ice(c) > 0) return true;
  return false;
}

// Looks at the four direct neighbours, not the diagonals. For a clear at an edge, some of these
// cells lie off the board.
bool ClearsBesideACrate(const ClearPlan& plan, const Board& b) {
  for (Cell c : plan.cells)
    for (Cell d : {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}})
      if (b.Crate(d) > 0) return true;
  return false;
}

bool ClearsAChain(const ClearPlan& plan, const Board& b) {
  for (Cell c : plan.cells)
    if (b.Chained(c)) return true;
  return false;
}

// A clear right under an acorn lets it drop a row.
bool ClearsUnderAnIngredient(const ClearPlan& plan, const Board& b) {
  // Rows count downwards, so y - 1 is the cell above the cleared one.
  for (Cell c : plan.cells)
    if (b.Get({c.x, c.y - 1}).ingredient()) return true;
  return false;
}

}  // namespace

const std::vector<Lesson>& Lessons() {
  // The obstacles come first: a level that brings one teaches it before anything else.
  static const std::vector<Lesson> kLessons = {
      {"ice", "在冰上消除，冰会碎掉一层", HasIce, ClearsOnIce},
      {"crate", "在木箱旁消除，木箱会破掉一层", HasCrates, ClearsBesideACrate},
      {"chain", "把锁住的块一起消掉，锁链就断", HasChains, ClearsAChain},
      {"ingredient", "消掉橡果下方的块，让它落到底", HasIngredients, ClearsUnderAnIngredient},
      {"line", "四连得直线块，能消掉一整行或一整列", Always, Makes<Special::LineH, Special::LineV>},
      {"blast", "L 形或 T 形消除得炸弹，能炸掉一圈", Always, Makes<Special::Blast>},
      {"bomb", "五连得彩虹球，能消掉全部同色块", Always, Makes<Special::ColorBomb>},
  };
  // The table is static, so the lesson pointer in a LessonMove stays valid.
  return kLessons;
}

std::optional<LessonMove> FindLesson(const Board& board, bool (*taught)(const Lesson&)) {
  for (const Lesson& lesson : Lessons()) {
    // Without a taught function every lesson counts as new. Lessons form the outer loop, so table
    // order decides before board position does.
    if ((taught && taught(lesson)) || !lesson.appearsOn(board)) continue;
    for (int y = 0; y < board.height(); ++y)
      for (int x = 0; x < board.width(); ++x)
        for (Cell b : {Cell{x + 1, y}, Cell{x, y + 1}}) {
          Cell a{x, y};
          // Pairing each cell only with its right and lower neighbour tries every pair once, 112
          // on an 8 by 8 board; this drops the pairs that cross the edge.
          if (!board.InBounds(b)) continue;
          // Each try needs a fresh copy, since TrySwap works on the board it is given.
          Board trial = board;
          SwapResult swap = TrySwap(trial, a, b);
          // A plain match: a combination of specials is not what a lesson is about.
          if (swap.kind == SwapKind::Match && lesson.shows(swap.plan, trial)) return LessonMove{&lesson, a, b};
        }
  }
  return std::nullopt;
}

namespace LessonStore {
namespace {
std::string Key(const Lesson& lesson) { return std::string("lesson_") + lesson.name; }
}  // namespace
bool Taught(const Lesson& lesson) { return PlayerPrefs::GetInt(Key(lesson), 0) != 0; }
void MarkTaught(const Lesson& lesson) {
  // Skips the write when the lesson is already marked.
  if (!Taught(lesson)) PlayerPrefs::SetInt(Key(lesson), 1);
}
}  // namespace LessonStore

}  // namespace mg::puzzlematch
