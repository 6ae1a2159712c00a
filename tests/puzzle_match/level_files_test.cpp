// The shipped level files: every one reads, none is impossible, and two simulated players (one
// taking any matching swap, one going for specials and goal pieces) find the difficulty curve
// tools/puzzle_match_levels/make_levels.py sets them to.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "puzzle_match/level_data.h"
#include "puzzle_match/level_progress.h"
#include "tools/puzzle_match_levels/sim_players.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

std::optional<LevelData> Shipped(const std::string& name) {
  std::ifstream file(std::string(MINIGAMES_TESTS_DIR) + "/../assets/Levels/" + name + ".json");
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return ParseLevel(text.str(), name);
}

TEST(LevelFiles, EveryLevelAndChallengeReads) {
  for (int n = 1; n <= kLevelCount; ++n) {
    auto level = Shipped(std::to_string(n));
    ASSERT_TRUE(level) << n;
    EXPECT_GT(level->moves, 0) << n;
    EXPECT_FALSE(level->description.empty()) << n;
    EXPECT_TRUE(level->scoreGoal > 0 || !level->collect.empty() || level->clearIce) << n;
    EXPECT_LT(level->stars[0], level->stars[1]) << n;
    EXPECT_LT(level->stars[1], level->stars[2]) << n;
  }
  for (int n = 1; n <= 6; ++n) {
    auto level = Shipped("timeLessModel_" + std::to_string(n));
    ASSERT_TRUE(level) << n;
    EXPECT_EQ(level->timeLimit, 180) << n;
    EXPECT_EQ(level->moves, 0) << n;
  }
}

// Both simulated players on every level, the same seeded games the level table prints.
struct LevelPlay {
  int randomWins = 0, greedyWins = 0;
  int greedyMovesLeft = 0;  // median over the greedy player's wins
  int greedyThreeStars = 0;
};

constexpr int kGames = 40;

const std::vector<LevelPlay>& Played() {
  static const std::vector<LevelPlay> played = [] {
    std::vector<LevelPlay> all(kLevelCount + 1);
    for (int n = 1; n <= kLevelCount; ++n) {
      auto level = Shipped(std::to_string(n));
      if (!level) continue;
      std::vector<int> left;
      for (uint64_t seed = 1; seed <= kGames; ++seed) {
        all[n].randomWins += sim::PlayLevel(*level, sim::Player::Random, seed).won ? 1 : 0;
        sim::GameResult greedy = sim::PlayLevel(*level, sim::Player::Greedy, seed);
        if (greedy.won) {
          ++all[n].greedyWins;
          left.push_back(greedy.movesLeft);
        }
        all[n].greedyThreeStars += greedy.stars == 3 ? 1 : 0;
      }
      std::sort(left.begin(), left.end());
      all[n].greedyMovesLeft = left.empty() ? 0 : left[left.size() / 2];
    }
    return all;
  }();
  return played;
}

int Percent(int games) { return games * 100 / kGames; }

TEST(LevelFiles, EveryLevelIsWonByARandomPlayerInSomeGames) {
  for (int n = 1; n <= kLevelCount; ++n)
    EXPECT_GE(Played()[n].randomWins, 1) << "level " << n << " is never won by a player who takes any match";
}

// The curve: the first levels teach with moves to spare, the game grows harder level by level
// with a harder one every fifth, and the last ten are won by a good player most times, not all,
// and not with many moves left.
TEST(LevelFiles, GreedyPlayerWinRateFallsFromTheFirstLevelsToTheLastTen) {
  for (int n = 1; n <= kLevelCount; ++n) {
    int greedy = Percent(Played()[n].greedyWins);
    if (n <= 4) {
      EXPECT_GE(greedy, 95) << "teaching level " << n;
    } else if (n <= 20) {
      EXPECT_GE(greedy, 70) << "level " << n;
    } else {
      EXPECT_GE(greedy, 60) << "level " << n << " is too hard for a good player";
      EXPECT_LE(greedy, 92) << "level " << n << " is too easy for one of the last ten";
    }
  }
  auto average = [](int from, int to, int LevelPlay::*wins) {
    int sum = 0;
    for (int n = from; n <= to; ++n) sum += Played()[n].*wins;
    return sum / (to - from + 1);
  };
  for (int LevelPlay::*wins : {&LevelPlay::randomWins, &LevelPlay::greedyWins}) {
    EXPECT_GT(average(1, 10, wins), average(11, 20, wins));
    EXPECT_GT(average(11, 20, wins), average(21, 30, wins));
  }
}

TEST(LevelFiles, EveryFifthLevelIsHarderThanTheLevelsAroundIt) {
  for (int n = 5; n <= kLevelCount; n += 5) {
    EXPECT_LT(Played()[n].greedyWins, Played()[n - 1].greedyWins) << "level " << n;
    if (n < kLevelCount) {
      EXPECT_LT(Played()[n].greedyWins, Played()[n + 1].greedyWins) << "level " << n;
    }
  }
}

TEST(LevelFiles, FirstLevelsLeaveMovesToSpareAndTheLastTenFew) {
  for (int n = 1; n <= 3; ++n) EXPECT_GE(Played()[n].greedyMovesLeft, 8) << "level " << n;
  int sum = 0;
  for (int n = 21; n <= kLevelCount; ++n) {
    EXPECT_LE(Played()[n].greedyMovesLeft, 8) << "level " << n;
    sum += Played()[n].greedyMovesLeft;
  }
  EXPECT_LE(sum, 6 * 10) << "the last ten leave a good player too many moves on average";
}

TEST(LevelFiles, ThreeStarsAreReachableButNotTheRuleLate) {
  for (int n = 1; n <= kLevelCount; ++n) {
    EXPECT_GE(Played()[n].greedyThreeStars, 1) << "level " << n;
    if (n > 20) {
      EXPECT_LT(Played()[n].greedyThreeStars, kGames / 3) << "level " << n;
    }
  }
}

}  // namespace
}  // namespace mg::test
