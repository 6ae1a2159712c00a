// The real program, headless: the lobby's level mode, the start popup, then swaps until the
// level is won or lost. Every run starts from a fresh data folder with the same seed, so each
// replays the same game: a run reads the board from a dump, the test picks the next swap the
// way a player would (the first one that matches) and the next run plays one swap more.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "puzzle_match/match_board.h"
#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

constexpr const char* kArgs = "--seed 7 --date 2026-03-07";
// A player who has had every lesson: each swap the hint finds is taken.
constexpr const char* kStart =
    "setpref lesson_ice 1\nsetpref lesson_crate 1\nsetpref lesson_chain 1\nsetpref lesson_ingredient 1\n"
    "setpref lesson_line 1\nsetpref lesson_blast 1\nsetpref lesson_bomb 1\n"
    "frames 3\n"
    "click levelModelBtn\n"
    "frames 5\n"
    "expect text Canvas/StartGamePopup/Frame/TitleBand/Title 关卡 1\n"
    "click playBtn\n"
    "frames 10\n"
    "wait 1\n";

struct Screen {
  std::vector<float> xs, ys;  // world (pixel) centres of the columns and rows
  Board board;
  bool resultShown = false;
};

// The board as the dump shows it: the tiles give the grid, the piece names their kinds.
Screen ReadScreen(const std::string& out) {
  Screen s;
  std::regex line(R"(GameCanvas/boardArea/grid/(tiles|pieces)/(\w+) \(([-\d.]+), ([-\d.]+)\))");
  std::set<float> xs, ys;
  std::vector<std::tuple<std::string, float, float>> pieces;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
    float x = std::stof((*it)[3]), y = std::stof((*it)[4]);
    if ((*it)[1] == "tiles") {
      if ((*it)[2] != "tile") continue;
      xs.insert(x);
      ys.insert(y);
    } else {
      pieces.emplace_back((*it)[2], x, y);
    }
  }
  s.xs.assign(xs.begin(), xs.end());
  s.ys.assign(ys.rbegin(), ys.rend());  // row 0 is the top: the highest y
  s.board = Board(static_cast<int>(s.xs.size()), static_cast<int>(s.ys.size()));
  auto index = [](const std::vector<float>& v, float p) {
    for (size_t i = 0; i < v.size(); ++i)
      if (std::abs(v[i] - p) < 1) return static_cast<int>(i);
    return -1;
  };
  for (auto& [name, x, y] : pieces) {
    Cell c{index(s.xs, x), index(s.ys, y)};
    if (c.x < 0 || c.y < 0) continue;
    Piece p{kRainbow, Special::ColorBomb};
    if (name != "bomb") {
      p.color = static_cast<int8_t>(name[3] - '0');
      p.special = name.size() == 4 ? Special::None
                  : name[4] == 'H' ? Special::LineH
                  : name[4] == 'V' ? Special::LineV
                                   : Special::Blast;
    }
    s.board.Set(c, p);
  }
  s.resultShown = out.find("PuzzleMatchWinPopup") != std::string::npos ||
                  out.find("PuzzleMatchLosePopup") != std::string::npos;
  return s;
}

std::string Drag(const Screen& s, Cell a, Cell b, int screenHeight) {
  std::ostringstream cmd;
  auto y = [&](int row) { return screenHeight - s.ys[static_cast<size_t>(row)]; };
  cmd << "drag " << s.xs[static_cast<size_t>(a.x)] << " " << y(a.y) << " " << s.xs[static_cast<size_t>(b.x)] << " "
      << y(b.y) << " 0.1\nwait 3\n";
  return cmd.str();
}

TEST(PuzzleMatchScript, LevelModeIsPlayedSwapBySwapUntilItIsWonOrLost) {
  constexpr int kHeight = 960;
  std::string moves;
  Screen screen;
  std::string last;
  for (int turn = 0; turn < 60; ++turn) {
    TempDir dir;
    RunResult r = RunProgram(dir, std::string(kStart) + moves + "dump\n", kArgs);
    ASSERT_EQ(r.status, 0) << r.out;
    last = r.out;
    screen = ReadScreen(r.out);
    if (screen.resultShown) break;
    ASSERT_EQ(screen.board.width(), 8) << r.out;
    auto hint = FindHint(screen.board);
    ASSERT_TRUE(hint) << "the game left the board without a move";
    moves += Drag(screen, hint->first, hint->second, kHeight);
  }
  ASSERT_TRUE(screen.resultShown) << last;
  bool won = last.find("PuzzleMatchWinPopup") != std::string::npos;

  // The outcome and what it leaves: stars, the next level and coins on a win; on a loss a
  // retry costs a life and starts the level again.
  TempDir dir;
  std::string checks = std::string(kStart) + moves +
                       "expect sound pm_swap\nexpect sound pm_match1\npref num_coins\npref num_lives\n";
  if (won) {
    checks +=
        "expect log puzzle_match: level 1 won\n"
        "expect pref next_level 2\n"
        "pref level_stars_1\n"
        "click nextBtn\n"
        "frames 8\n"
        // The lobby reopens the start popup of the same mode with the next level.
        "expect active Canvas/StartGamePopup\n"
        "expect text Canvas/StartGamePopup/Frame/TitleBand/Title 关卡 2\n";
  } else {
    checks +=
        "expect log puzzle_match: level 1 out of moves\n"
        "click retryBtn\n"
        "frames 8\n"
        "expect pref num_lives 4\n"
        "expect text GameCanvas/hud/levelText 第 1 关\n";
  }
  RunResult r = RunProgram(dir, checks, kArgs);
  ASSERT_EQ(r.status, 0) << r.out;
  if (won) {
    std::smatch stars;
    ASSERT_TRUE(std::regex_search(r.out, stars, std::regex(R"(pref level_stars_1 = (\d))"))) << r.out;
    EXPECT_GE(std::stoi(stars[1]), 1);
    EXPECT_LE(std::stoi(stars[1]), 3);
  }
}

}  // namespace
}  // namespace mg::test
