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

// The simulated players on every level, the same seeded games the level table prints. Each
// player's games are played once per test program, and only by the tests that read them.
struct LevelPlay {
  int wins = 0;
  int movesLeft = 0;  // median over the wins
  int threeStars = 0;
};

constexpr int kGames = 40;

std::vector<LevelPlay> PlayAll(sim::Player player) {
  std::vector<LevelPlay> all(kLevelCount + 1);
  for (int n = 1; n <= kLevelCount; ++n) {
    auto level = Shipped(std::to_string(n));
    if (!level) continue;
    std::vector<int> left;
    for (uint64_t seed = 1; seed <= kGames; ++seed) {
      sim::GameResult game = sim::PlayLevel(*level, player, seed);
      if (game.won) {
        ++all[n].wins;
        left.push_back(game.movesLeft);
      }
      all[n].threeStars += game.stars == 3 ? 1 : 0;
    }
    std::sort(left.begin(), left.end());
    all[n].movesLeft = left.empty() ? 0 : left[left.size() / 2];
  }
  return all;
}

const std::vector<LevelPlay>& RandomPlayer() {
  static const std::vector<LevelPlay> played = PlayAll(sim::Player::Random);
  return played;
}
const std::vector<LevelPlay>& GreedyPlayer() {
  static const std::vector<LevelPlay> played = PlayAll(sim::Player::Greedy);
  return played;
}

int Percent(int games) { return games * 100 / kGames; }

TEST(LevelFiles, EveryLevelIsWonByARandomPlayerInSomeGames) {
  for (int n = 1; n <= kLevelCount; ++n)
    EXPECT_GE(RandomPlayer()[n].wins, 1) << "level " << n << " is never won by a player who takes any match";
}

// The curve: the first levels teach with moves to spare, the game grows harder level by level
// with a harder one every fifth, and the last ten are won by a good player most times, not all,
// and not with many moves left.
TEST(LevelFiles, GreedyPlayerWinRateFallsFromTheFirstLevelsToTheLastTen) {
  for (int n = 1; n <= kLevelCount; ++n) {
    int greedy = Percent(GreedyPlayer()[n].wins);
    if (n <= 4) {
      EXPECT_GE(greedy, 95) << "teaching level " << n;
    } else if (n <= 20) {
      EXPECT_GE(greedy, 70) << "level " << n;
    } else {
      EXPECT_GE(greedy, 60) << "level " << n << " is too hard for a good player";
      EXPECT_LE(greedy, 92) << "level " << n << " is too easy for one of the last ten";
    }
  }
  for (const std::vector<LevelPlay>* player : {&RandomPlayer(), &GreedyPlayer()}) {
    auto average = [player](int from, int to) {
      int sum = 0;
      for (int n = from; n <= to; ++n) sum += (*player)[n].wins;
      return sum / (to - from + 1);
    };
    EXPECT_GT(average(1, 10), average(11, 20));
    EXPECT_GT(average(11, 20), average(21, 30));
  }
}

TEST(LevelFiles, EveryFifthLevelIsHarderThanTheLevelsAroundIt) {
  for (int n = 5; n <= kLevelCount; n += 5) {
    EXPECT_LT(GreedyPlayer()[n].wins, GreedyPlayer()[n - 1].wins) << "level " << n;
    if (n < kLevelCount) {
      EXPECT_LT(GreedyPlayer()[n].wins, GreedyPlayer()[n + 1].wins) << "level " << n;
    }
  }
}

TEST(LevelFiles, FirstLevelsLeaveMovesToSpareAndTheLastTenFew) {
  for (int n = 1; n <= 3; ++n) EXPECT_GE(GreedyPlayer()[n].movesLeft, 8) << "level " << n;
  int sum = 0;
  for (int n = 21; n <= kLevelCount; ++n) {
    EXPECT_LE(GreedyPlayer()[n].movesLeft, 8) << "level " << n;
    sum += GreedyPlayer()[n].movesLeft;
  }
  EXPECT_LE(sum, 6 * 10) << "the last ten leave a good player too many moves on average";
}

TEST(LevelFiles, ThreeStarsAreReachableButNotTheRuleLate) {
  for (int n = 1; n <= kLevelCount; ++n) {
    EXPECT_GE(GreedyPlayer()[n].threeStars, 1) << "level " << n;
    if (n > 20) {
      EXPECT_LT(GreedyPlayer()[n].threeStars, kGames / 3) << "level " << n;
    }
  }
}

}  // namespace
}  // namespace mg::test
