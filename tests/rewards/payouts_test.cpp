// Every game pays what the collection's rewards table says, for each way a game can end, and
// the card the player sees shows what reached the balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "tests/rewards/payouts.h"

namespace mg::test {

int ShownAmount(const std::string& text) {
  static const std::regex number(R"((\d+)\D*$)");
  std::smatch m;
  return std::regex_search(text, m, number) ? std::stoi(m[1]) : -1;
}

namespace {

std::vector<PayoutCase> AllCases() {
  std::vector<PayoutCase> all;
  for (auto cases : {BoxPushingPayouts, FallingBlocksPayouts, BrickBallPayouts, Puzzle1010Payouts, FruitMergePayouts,
                     TileMatchPayouts, Match3Payouts}) {
    std::vector<PayoutCase> more = cases();
    all.insert(all.end(), more.begin(), more.end());
  }
  return all;
}

class Payouts : public testing::TestWithParam<PayoutCase> {};

TEST_P(Payouts, PayTheTableAmountIntoTheBalanceAndShowIt) {
  Payout paid = GetParam().play();
  EXPECT_EQ(paid.credited, paid.shown);
  const rewards::CoinRange& table = paid.table;
  EXPECT_GE(paid.shown, table.from);
  EXPECT_LE(paid.shown, std::max(table.from, table.to - 1));
}

INSTANTIATE_TEST_SUITE_P(Games, Payouts, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<PayoutCase>& p) { return p.param.name; });

struct Row {
  const char* name;
  rewards::GameRewards row;
};

class RewardTable : public testing::TestWithParam<Row> {};

// A falling-blocks record once paid 200 coins less than a game that set none.
TEST_P(RewardTable, ARecordNeverPaysLessThanAPlainGameOver) {
  const rewards::GameRewards& r = GetParam().row;
  EXPECT_GE(r.record.from, std::max(r.loss.from, r.loss.to - 1));
}

INSTANTIATE_TEST_SUITE_P(Games, RewardTable,
                         testing::Values(Row{"BoxPushing", rewards::kBoxPushing}, Row{"TileMatch", rewards::kTileMatch},
                                         Row{"FallingBlocks", rewards::kFallingBlocks},
                                         Row{"Puzzle1010", rewards::kPuzzle1010}, Row{"FruitMerge", rewards::kFruitMerge}),
                         [](const testing::TestParamInfo<Row>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mg::test
