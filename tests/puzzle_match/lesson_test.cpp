// Teaching: each lesson of the table finds a swap that shows its thing; in the game the board
// dims but for that swap, only it is taken, and a lesson once shown is not shown again.
#include <gtest/gtest.h>

#include "puzzle_match/lessons.h"
#include "puzzle_match/match_board_view.h"
#include "runtime/game_object.h"
#include "runtime/ui/text.h"
#include "tests/puzzle_match/game_fixture.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

// An 8 x 8 board of five colours where nothing lines up (colour (x + 3y) mod 5), with the
// cells of `marks` set to colour 5.
Board Quiet(const std::vector<Cell>& marks) {
  Board board(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) board.Set({x, y}, {static_cast<int8_t>((x + 3 * y) % 5), Special::None});
  for (Cell c : marks) board.Set(c, {5, Special::None});
  return board;
}

struct LessonCase {
  const char* lesson;
  Board board;
};

bool NothingTaught(const Lesson&) { return false; }

class LessonFinder : public ::testing::TestWithParam<LessonCase> {};

TEST_P(LessonFinder, FindsASwapThatShowsIt) {
  const LessonCase& c = GetParam();
  // Only this lesson is left to teach.
  static std::string wanted;
  wanted = c.lesson;
  auto others = [](const Lesson& l) { return wanted != l.name; };
  std::optional<LessonMove> move = FindLesson(c.board, +others);
  ASSERT_TRUE(move);
  EXPECT_STREQ(move->lesson->name, c.lesson);
  Board trial = c.board;
  SwapResult swap = TrySwap(trial, move->a, move->b);
  ASSERT_EQ(swap.kind, SwapKind::Match);
  EXPECT_TRUE(move->lesson->shows(swap.plan, trial));
}

Board WithIce() {
  Board b = Quiet({{0, 0}, {1, 0}, {2, 1}});
  b.SetIce({1, 0}, 1);
  return b;
}
Board WithCrate() {
  Board b = Quiet({{0, 0}, {1, 0}, {2, 1}});
  b.SetCrate({0, 1}, 2);
  return b;
}
Board WithChain() {
  Board b = Quiet({{0, 0}, {1, 0}, {2, 1}});
  b.SetChain({0, 0}, true);
  return b;
}
Board WithIngredient() {
  Board b = Quiet({{0, 1}, {1, 1}, {2, 2}});
  b.Set({1, 0}, {kIngredient, Special::None});
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LessonFinder,
    ::testing::Values(LessonCase{"ice", WithIce()}, LessonCase{"crate", WithCrate()}, LessonCase{"chain", WithChain()},
                      LessonCase{"ingredient", WithIngredient()},
                      // Four in a row once (3, 1) comes up.
                      LessonCase{"line", Quiet({{0, 0}, {1, 0}, {2, 0}, {3, 1}})},
                      // An L: (3, 1) moves left to join a row of two and a column of two.
                      LessonCase{"blast", Quiet({{0, 1}, {1, 1}, {3, 1}, {2, 2}, {2, 3}})},
                      // Five in a row once (2, 1) comes up.
                      LessonCase{"bomb", Quiet({{0, 0}, {1, 0}, {3, 0}, {4, 0}, {2, 1}})}),
    [](const ::testing::TestParamInfo<LessonCase>& p) { return std::string(p.param.lesson); });

TEST(LessonFinder, ABoardWithoutTheThingTeachesNothingOfIt) {
  Board plain = Quiet({{0, 0}, {1, 0}, {2, 1}});
  auto onlyObstacles = [](const Lesson& l) {
    std::string n = l.name;
    return n == "line" || n == "blast" || n == "bomb";
  };
  EXPECT_FALSE(FindLesson(plain, +onlyObstacles));
  // Three in a row make nothing new either.
  EXPECT_FALSE(FindLesson(plain, NothingTaught));
}

// Every cell on ice: the ice lesson comes with the first board.
constexpr const char* kIceLevel =
    R"({"description": "", "moves": 30, "colors": 5, "goals": {"ice": true}, "stars": [999999, 1999999, 2999999],
        "layout": ["11111111", "11111111", "11111111", "11111111", "11111111", "11111111", "11111111", "11111111"]})";

class LessonInGameTest : public PuzzleMatchGameTest {
 protected:
  void SetUp() override {
    PuzzleMatchGameTest::SetUp();
    for (const Lesson& lesson : Lessons()) PlayerPrefs::DeleteKey(std::string("lesson_") + lesson.name);
  }
};

TEST_F(LessonInGameTest, OnlyTheTaughtSwapIsTakenAndTheLessonIsNotShownAgain) {
  WriteLevel("1", kIceLevel);
  EnterLevelMode();
  ASSERT_TRUE(Game()->lesson());
  LessonMove move = *Game()->lesson();
  EXPECT_STREQ(move.lesson->name, "ice");
  ASSERT_EQ(Script("frames 30\n"
                   "expect text GameCanvas/boardArea/grid/lesson/lessonBand/lessonText 在冰上消除，冰会碎掉一层\n"
                   "expect active GameCanvas/boardArea/grid/lesson/hand\n"
                   "expect active GameCanvas/boardArea/grid/lesson/dimTop\n"),
            0)
      << scriptOutput;
  EXPECT_EQ(PlayerPrefs::GetInt("lesson_ice"), 1);
  // Another playable swap is refused while the lesson stands.
  Board board = Game()->board();
  std::optional<std::pair<Cell, Cell>> other;
  for (int y = 0; y < 8 && !other; ++y)
    for (int x = 0; x < 8 && !other; ++x)
      for (Cell b : {Cell{x + 1, y}, Cell{x, y + 1}}) {
        Cell a{x, y};
        if (!board.InBounds(b) || (a == move.a && b == move.b) || (a == move.b && b == move.a)) continue;
        Board trial = board;
        if (TrySwap(trial, a, b).played()) {
          other = std::pair{a, b};
          break;
        }
      }
  ASSERT_TRUE(other);
  EXPECT_FALSE(Game()->RequestSwap(other->first, other->second));
  EXPECT_FALSE(Game()->UseShuffle());
  EXPECT_TRUE(Game()->RequestSwap(move.b, move.a));
  for (int i = 0; i < 1200 && Game()->busy(); ++i) Frames(1);
  EXPECT_FALSE(Game()->lesson());
  EXPECT_EQ(Game()->run().movesLeft(), 29);
  EXPECT_EQ(GameObject::Find("GameCanvas/boardArea/grid/lesson/hand"), nullptr);

  // Left and entered again: the ice is not taught again.
  ASSERT_EQ(Script("click GameCanvas/hud/backBtn\nframes 10\nclick GameCanvas/PuzzleMatchQuitPopup/Frame/leaveBtn\nframes 10\n"
                   "click LevelCanvas/viewport/content/levelBtns[0]\nframes 5\nclick playBtn\nframes 10\n"),
            0)
      << scriptOutput;
  ASSERT_NE(Game(), nullptr);
  // The next lesson of the table may come; the ice one does not.
  if (Game()->lesson()) {
    EXPECT_STRNE(Game()->lesson()->lesson->name, "ice");
  }
}

}  // namespace
}  // namespace mg::test
