// The real program, headless: from the lobby into the game, figures dragged onto the board
// with `drag` until a line clears, then played on until nothing fits; giving up shows the
// game-over panel with the score, which is stored as the best and shown again next time.
//
// The player reads the screen through `dump` and picks each move from what it shows, so the
// test holds for any deal; --seed keeps every run the same.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/format.h"
#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

constexpr float kScreenHeight = 960;
constexpr float kTrayPitch = 27;  // 90 units at tray scale 0.6 on the 0.5-scaled canvas
constexpr float kLift = 100;      // the figure rides 200 canvas units above the finger

struct Vec {
  float x = 0, y = 0;  // script pixels, origin top-left
};

struct Slot {
  Vec at;
  std::vector<std::pair<int, int>> cells;  // (column, row) offsets from the figure's centre
};

struct Screen {
  std::array<std::array<bool, 10>, 10> filled{};  // [X][Y]
  std::array<std::array<Vec, 10>, 10> cell{};
  std::map<int, Slot> slots;
  int score = -1;
  bool reviveShown = false;
};

Vec ToScript(const std::string& x, const std::string& y) { return {std::stof(x), kScreenHeight - std::stof(y)}; }

Screen Read(const std::string& out) {
  Screen s;
  std::regex line(R"re(\[script\] Puzzle1010Canvas/(\S+) \(([-\d.]+), ([-\d.]+)\)(?: text="([^"]*)")?)re");
  std::regex cellName(R"(Board/ChessBoardTrans/Cell_(\d)_(\d)(/Brick)?)");
  std::regex slotName(R"(Slots/ItemsList\[(\d)\](/Brick)?)");
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    std::smatch m, n;
    if (!std::regex_search(l, m, line)) continue;
    std::string path = m[1];
    Vec p = ToScript(m[2], m[3]);
    if (path == "fuHuoPanel") s.reviveShown = true;
    if (path == "topBar/scoreText" && m[4].matched) s.score = std::stoi(std::regex_replace(m[4].str(), std::regex(","), ""));
    if (std::regex_match(path, n, cellName)) {
      int X = std::stoi(n[1]), Y = std::stoi(n[2]);
      if (n[3].matched) s.filled[X][Y] = true;
      else s.cell[X][Y] = p;
    } else if (std::regex_match(path, n, slotName)) {
      Slot& slot = s.slots[std::stoi(n[1])];
      if (!n[2].matched) {
        slot = Slot{p, {}};  // the whole-canvas dump lists it again
      } else {
        slot.cells.push_back({static_cast<int>(std::lround((p.x - slot.at.x) / kTrayPitch)),
                              static_cast<int>(std::lround((p.y - slot.at.y) / kTrayPitch))});
      }
    }
  }
  return s;
}

struct Move {
  int slot = 0, X = 0, Y = 0;
  int value = 0;
};

// Lines a figure centred on (X, Y) completes, or -1 when it does not fit.
int LinesCompleted(const Screen& s, const Slot& slot, int X, int Y) {
  auto filled = s.filled;
  for (auto [dx, dy] : slot.cells) {
    int x = X + dx, y = Y + dy;
    if (x < 0 || y < 0 || x > 9 || y > 9 || filled[x][y]) return -1;
    filled[x][y] = true;
  }
  int lines = 0;
  for (int i = 0; i < 10; ++i) {
    bool row = true, column = true;
    for (int j = 0; j < 10; ++j) {
      row = row && filled[j][i];
      column = column && filled[i][j];
    }
    lines += row + column;
  }
  return lines;
}

// Before the first clear: the move that completes most lines, else the one that packs the
// fullest rows from the bottom. After it: the first move that clears nothing, so the board
// fills up and the game ends.
std::optional<Move> Choose(const Screen& s, bool clearing) {
  std::optional<Move> best;
  for (const auto& [index, slot] : s.slots) {
    for (int Y = 0; Y < 10; ++Y) {
      for (int X = 0; X < 10; ++X) {
        int lines = LinesCompleted(s, slot, X, Y);
        if (lines < 0) continue;
        int value = 0;
        if (clearing) {
          value = lines * 100000;
          for (auto [dx, dy] : slot.cells) {
            int rowFill = 0;
            for (int x = 0; x < 10; ++x) rowFill += s.filled[x][Y + dy];
            value += (rowFill + 1) * (rowFill + 1) * 10 + (Y + dy);
          }
        } else {
          value = -lines * 100000 - Y * 10 - X;
        }
        if (!best || value > best->value) best = Move{index, X, Y, value};
      }
    }
  }
  return best;
}

std::string DragLine(const Screen& s, const Move& m) {
  const Slot& slot = s.slots.at(m.slot);
  Vec to = s.cell[m.X][m.Y];
  std::ostringstream out;
  out << "drag " << slot.at.x << " " << slot.at.y << " " << to.x << " " << to.y + kLift << " 0.25\nwait 0.5\n";
  return out.str();
}

TEST(Puzzle1010Script, DragsFiguresUntilALineClearsThenKeepsTheBestScore) {
  TempDir dir;
  const std::string look = "dump Puzzle1010Canvas\n";
  std::string play =
      "frames 3\n"
      "click puzzle1010Btn\n"
      "frames 5\n"
      "expect text Puzzle1010Canvas/topBar/scoreText 0\n"
      "expect inactive Puzzle1010Canvas/fuHuoPanel\n";
  int cleared = 0;
  Screen s;
  for (int move = 0; move < 120; ++move) {
    // Each replay starts from an empty data folder: a run kept by the last one would resume.
    std::filesystem::remove_all(dir / "data");
    RunResult r = RunProgram(dir, play + look, "--seed 7");
    ASSERT_EQ(r.status, 0) << r.out;
    s = Read(r.out);
    ASSERT_EQ(s.slots.size(), 3u) << r.out;
    if (s.score > 0 && !cleared) cleared = s.score;
    if (s.reviveShown) break;
    std::optional<Move> m = Choose(s, cleared == 0);
    ASSERT_TRUE(m) << "a figure fits, yet the revive panel is not shown\n" << r.out;
    play += DragLine(s, *m);
  }
  ASSERT_TRUE(s.reviveShown) << "the game never ended";
  // The first clear was one or more lines, at 100 x k for the k-th line.
  EXPECT_TRUE(cleared == 100 || cleared == 300 || cleared == 600) << cleared;
  int final = s.score;

  std::string end = play +
                    "expect sound addScore\n"
                    "expect active Puzzle1010Canvas/fuHuoPanel\n"
                    "expect text Puzzle1010Canvas/fuHuoPanel/Card/fuHuoScoreText " + FormatThousands(final) + "\n"
                    "click Puzzle1010Canvas/fuHuoPanel/Card/fuHuoCloseBtn\n"
                    "frames 2\n"
                    "expect inactive Puzzle1010Canvas/fuHuoPanel\n"
                    "expect sound win\nexpect sound pickUp\nexpect sound place\nexpect sound button_click\n"
                    "expect active Puzzle1010Canvas/gameOverPanel\n"
                    "expect active Puzzle1010Canvas/gameOverPanel/Card/newRecordObj\n"
                    "expect text Puzzle1010Canvas/gameOverPanel/Card/gameOverScoreText " + FormatThousands(final) + "\n"
                    "expect text Puzzle1010Canvas/gameOverPanel/Card/gameOverMaxScoreText " + FormatThousands(final) + "\n"
                    "expect pref Puzzle1010.MaxScore " + std::to_string(final) + "\n"
                    "click Puzzle1010Canvas/gameOverPanel/Card/quitBtn\n"
                    "frames 3\n"
                    "expect active puzzle1010Btn\n";
  std::filesystem::remove_all(dir / "data");
  RunResult first = RunProgram(dir, end, "--seed 7");
  ASSERT_EQ(first.status, 0) << first.out;

  // The next visit shows the stored best beside a fresh score.
  std::string again = "frames 3\n"
                      "expect pref Puzzle1010.MaxScore " + std::to_string(final) + "\n"
                      "click puzzle1010Btn\n"
                      "frames 5\n"
                      "expect text Puzzle1010Canvas/topBar/maxScoreBox/maxScoreText " + FormatThousands(final) + "\n"
                      "expect text Puzzle1010Canvas/topBar/scoreText 0\n"
                      "click Puzzle1010Canvas/topBar/homeBtn\n"
                      "frames 3\n"
                      "expect active puzzle1010Btn\n";
  RunResult second = RunProgram(dir, again, "--seed 7");
  EXPECT_EQ(second.status, 0) << second.out;
}

}  // namespace
}  // namespace mg::test
