// The real program, headless: from the lobby into the game, shapes dropped with space until
// the game ends, the game-over panel, and the high score stored and shown again after a
// restart of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <vector>

#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

TEST(FallingBlocksScript, DropsUntilTheGameEndsAndKeepsTheHighScore) {
  TempDir dir;
  std::ostringstream play;
  play << "frames 3\n"
          "click fallingBlocksBtn\n"
          "frames 5\n"
          "expect active FallingBlocksCanvas/scoreInfopanel\n"
          "pref num_coins\n"
          "expect inactive FallingBlocksCanvas/panels[1]\n"
          "key left\nframes 2\nkey up\nframes 2\n";
  // Each drop lands in a few frames; forty are more than the board can take.
  for (int i = 0; i < 40; ++i) play << "key space\nframes 6\n";
  play << "expect active FallingBlocksCanvas/panels[1]\n"
          "expect text FallingBlocksCanvas/panels[1]/Card/titleText !新纪录!\n"
          "expect sound control\nexpect sound rotate\nexpect sound drop\nexpect sound gameOver\n"
          "pref ELuoShiBlock_HighestScore\n"
          "dump FallingBlocksCanvas/panels[1]/Card/currentScoreText\n"
          "dump FallingBlocksCanvas/panels[1]/Card/goldText\n"
          "pref num_coins\n";
  RunResult first = RunProgram(dir, play.str());
  ASSERT_EQ(first.status, 0) << first.out;

  std::smatch stored, shown;
  ASSERT_TRUE(std::regex_search(first.out, stored, std::regex(R"(pref ELuoShiBlock_HighestScore = (\d+))"))) << first.out;
  ASSERT_TRUE(std::regex_search(first.out, shown, std::regex(R"(currentScoreText \([^)]*\) text="(\d+)\")"))) << first.out;
  int high = std::stoi(stored[1]);
  EXPECT_EQ(stored[1], shown[1]);
  // No row can fill when every shape drops straight down from the spawn point: only plain
  // landings, 20 points each.
  EXPECT_GT(high, 0);
  EXPECT_EQ(high % 20, 0);

  // The first game's score is a new record: 300 plus 30..99 coins, shown and paid.
  std::smatch gold;
  ASSERT_TRUE(std::regex_search(first.out, gold, std::regex(R"(goldText \([^)]*\) text="(\d+)\")"))) << first.out;
  std::vector<int> balances;
  std::regex coinLine(R"(pref num_coins = (\d+))");
  for (auto it = std::sregex_iterator(first.out.begin(), first.out.end(), coinLine); it != std::sregex_iterator(); ++it)
    balances.push_back(std::stoi((*it)[1]));
  ASSERT_EQ(balances.size(), 2u) << first.out;
  int reward = std::stoi(gold[1]);
  EXPECT_GE(reward, 330);
  EXPECT_LE(reward, 399);
  EXPECT_EQ(balances[1] - balances[0], reward);

  std::string again = "expect pref ELuoShiBlock_HighestScore " + std::to_string(high) +
                      "\n"
                      "frames 3\n"
                      "click fallingBlocksBtn\n"
                      "frames 5\n"
                      "expect text FallingBlocksCanvas/scoreInfopanel/highestScoreText " +
                      std::to_string(high) +
                      "\n"
                      "expect text FallingBlocksCanvas/scoreInfopanel/currentScoreText 0\n"
                      "click FallingBlocksCanvas/scoreInfopanel/lobbyButton\n"
                      "frames 3\n"
                      "expect active fallingBlocksBtn\n"
                      // Back in: the panels of the first visit are gone, the pause panel still opens.
                      "click fallingBlocksBtn\n"
                      "frames 5\n"
                      "click FallingBlocksCanvas/scoreInfopanel/pauseButton\n"
                      "frames 2\n"
                      "expect active FallingBlocksCanvas/panels[0]\n"
                      "click FallingBlocksCanvas/panels[0]/Card/goOnButton\n"
                      "frames 2\n"
                      "expect inactive FallingBlocksCanvas/panels[0]\n";
  RunResult second = RunProgram(dir, again);
  EXPECT_EQ(second.status, 0) << second.out;
}

// The pause card's switches are the collection's sound and music settings: they show what is
// stored and store what is switched, so the lobby and every game hear the same.
TEST(FallingBlocksScript, ThePauseSwitchesAreTheCollectionsSoundSettings) {
  TempDir dir;
  RunResult run = RunProgram(dir,
                             "setpref music_enabled 0\n"
                             "frames 3\n"
                             "click fallingBlocksBtn\n"
                             "frames 5\n"
                             "click FallingBlocksCanvas/scoreInfopanel/pauseButton\n"
                             "frames 2\n"
                             "dump FallingBlocksCanvas/panels[0]/Card\n"
                             "click FallingBlocksCanvas/panels[0]/Card/soundButton\n"
                             "click FallingBlocksCanvas/panels[0]/Card/musicToggle\n"
                             "frames 2\n"
                             "expect pref sound_enabled 0\n"
                             "expect pref music_enabled 1\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(Card/soundButton \(.*isOn=true)"))) << run.out;
  EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(Card/musicToggle \(.*isOn=false)"))) << run.out;
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// Columns of the dumped objects under `root` whose name starts with `prefix`, and their lowest
// row.
struct Dumped {
  std::vector<int> columns;
  int lowestRow = 1 << 30;
};
Dumped Positions(const std::string& out, const std::string& root, const std::string& prefix) {
  Dumped d;
  std::regex line(root + R"(/[^ \n]*)" + prefix + R"([^ \n]* \((-?[\d.]+), (-?[\d.]+)\))");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
    d.columns.push_back(static_cast<int>(std::lround(std::stof((*it)[1]))));
    d.lowestRow = std::min(d.lowestRow, static_cast<int>(std::lround(std::stof((*it)[2]))));
  }
  std::sort(d.columns.begin(), d.columns.end());
  return d;
}

// The left arrow of the touch pad at the default 540 x 960 window, in window pixels.
constexpr const char* kLeftPad = "59 845";

TEST(FallingBlocksScript, HeldArrowAndHeldPadSlideTheShapeAndTheGhostFollowsIt) {
  TempDir dir;
  std::ostringstream play;
  play << "frames 3\n"
          "click fallingBlocksBtn\n"
          "frames 5\n"
          "expect active Ghost/cells[0]\n"
          "key right down\nwait 0.6\nkey right up\nframes 1\n"
          "dump blockContainer\ndump Ghost\n"
          "down "
       << kLeftPad << "\nwait 0.6\nup " << kLeftPad
       << "\nframes 1\n"
          "dump blockContainer\ndump Ghost\n";
  for (int i = 0; i < 40; ++i) play << "key space\nframes 6\n";
  play << "expect active FallingBlocksCanvas/panels[1]\n"
          "expect inactive Ghost/cells[0]\n";
  RunResult run = RunProgram(dir, play.str());
  ASSERT_EQ(run.status, 0) << run.out;

  // Each slide's dumps: the falling shape's blocks and the ghost's cells.
  size_t second = run.out.find("[script] blockContainer (", run.out.find("[script] Ghost/cells[3]"));
  ASSERT_NE(second, std::string::npos) << run.out;
  const std::string slides[] = {run.out.substr(0, second), run.out.substr(second)};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "held right arrow" : "held left pad");
    Dumped blocks = Positions(slides[i], "blockContainer", "Block");
    Dumped ghost = Positions(slides[i], "Ghost", "cells");
    ASSERT_EQ(blocks.columns.size(), 4u) << run.out;
    // Held for 0.6 s, the shape slides from the middle all the way to the wall.
    EXPECT_EQ(i == 0 ? blocks.columns.back() : blocks.columns.front(), i == 0 ? 9 : 0) << run.out;
    // The ghost lies under the shape, on the empty board's floor.
    EXPECT_EQ(ghost.columns, blocks.columns) << run.out;
    EXPECT_EQ(ghost.lowestRow, 0) << run.out;
  }
}

}  // namespace
}  // namespace mg::test
