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
    EXPECT_TRUE(level->HasGoal()) << n;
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

TEST(LevelFiles, TheLaterLevelsAskForCratesChainsAndIngredients) {
  int crates = 0, chains = 0, ingredients = 0;
  for (int n = 31; n <= kLevelCount; ++n) {
    auto level = Shipped(std::to_string(n));
    ASSERT_TRUE(level) << n;
    crates += level->clearCrates ? 1 : 0;
    chains += level->clearChains ? 1 : 0;
    ingredients += level->ingredients > 0 ? 1 : 0;
    EXPECT_TRUE(level->clearCrates || level->clearChains || level->ingredients > 0) << n;
  }
  EXPECT_GE(crates, 5);
  EXPECT_GE(chains, 5);
  EXPECT_GE(ingredients, 5);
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

TEST(LevelFiles, TheFirstFiveLevelsAreWonByEveryRandomGame) {
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(RandomPlayer()[n].wins, kGames) << "level " << n;
}

// The curve, as the greedy player (one who goes for specials and goal pieces) finds it: the
// first levels teach with moves to spare, the game grows harder with a harder level every
// fifth, and the last ten are won most times, not all, and not with many moves left; three
// stars stay within reach but are not the rule late. One test, so the games are played once.
TEST(LevelFiles, GreedyPlayerFindsTheDifficultyCurve) {
  const std::vector<LevelPlay>& greedy = GreedyPlayer();
  constexpr int kLastTen = kLevelCount - 9;
  for (int n = 1; n <= kLevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    int won = Percent(greedy[n].wins);
    if (n <= 4) {
      EXPECT_GE(won, 95) << "a teaching level";
    } else if (n <= 20) {
      EXPECT_GE(won, 70);
    } else {
      EXPECT_GE(won, 60) << "too hard for a good player";
    }
    if (n >= kLastTen) {
      EXPECT_LE(won, 80) << "too easy for one of the last ten";
      EXPECT_LE(greedy[n].movesLeft, 8) << "leaves a good player too many moves";
      EXPECT_LT(greedy[n].threeStars, kGames / 3);
    }
    if (n <= 3) {
      EXPECT_GE(greedy[n].movesLeft, 8) << "a teaching level leaves moves to spare";
    }
    EXPECT_GE(greedy[n].threeStars, 1) << "three stars out of reach";
    if (n % 5 == 0 && n >= 10) {
      EXPECT_LT(greedy[n].wins, greedy[n - 1].wins) << "every fifth level is harder than the one before";
      if (n < kLevelCount) {
        EXPECT_LT(greedy[n].wins, greedy[n + 1].wins) << "and than the one after";
      }
    }
    // Only the fifth levels are hard ones, so two never come in a row: every other level is
    // won more often than the fifth levels before and after it.
    if (n % 5 != 0 && n > 10) {
      EXPECT_GT(greedy[n].wins, greedy[n / 5 * 5].wins) << "as hard as the hard level before it";
      if (n / 5 * 5 + 5 <= kLevelCount) {
        EXPECT_GT(greedy[n].wins, greedy[n / 5 * 5 + 5].wins) << "as hard as the hard level after it";
      }
    }
  }
  auto average = [&greedy](int from, int to, int LevelPlay::*field) {
    int sum = 0;
    for (int n = from; n <= to; ++n) sum += greedy[n].*field;
    return sum / (to - from + 1);
  };
  // A rise over each twenty levels (each brings in something new and teaches it first).
  EXPECT_GT(average(1, 20, &LevelPlay::wins), average(21, 40, &LevelPlay::wins));
  EXPECT_GT(average(21, 40, &LevelPlay::wins), average(41, 60, &LevelPlay::wins));
  for (int from = 1; from < kLastTen; from += 10)
    EXPECT_GT(average(from, from + 9, &LevelPlay::wins), average(kLastTen, kLevelCount, &LevelPlay::wins))
        << "the last ten are the hardest";
  EXPECT_LE(average(kLastTen, kLevelCount, &LevelPlay::movesLeft), 6) << "the last ten leave a good player too many moves on average";
}

}  // namespace
}  // namespace mg::test
