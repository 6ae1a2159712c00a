// The program itself, headless, the way outside checks drive it: a code typed into the redeem
// popup's field pays its coins on top of the first-start balance.
#include <gtest/gtest.h>

#include <string>

#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

// Every run believes it is the same day.
RunResult RunOnTheDay(const TempDir& dir, const std::string& script) {
  return RunProgram(dir, script, "--date 2026-03-07");
}

TEST(RedeemScript, ACodeTypedIntoTheFieldPaysItsCoins) {
  TempDir dir;
  const RunResult first = RunOnTheDay(dir,
                                     "expect pref num_coins 200\n"
                                     "open Popups/UIWxDuiHuanMa\n"
                                     "wait 0.5\n"
                                     "click DuiHuanMaInputField\n"
                                     "text flem 203\n"
                                     "click Canvas/UIWxDuiHuanMa/Frame/sureBtn\n"
                                     "wait 0.5\n"
                                     "expect pref num_coins 1200\n"
                                     "expect text bodyText 1000 金币，奖励已发放~\n"
                                     "expect sound coin\n");
  ASSERT_EQ(first.status, 0) << first.out;

  // The used code is remembered by the next start.
  const RunResult again = RunOnTheDay(dir,
                                     "open Popups/UIWxDuiHuanMa\n"
                                     "wait 0.5\n"
                                     "click DuiHuanMaInputField\n"
                                     "text FLEM203\n"
                                     "click Canvas/UIWxDuiHuanMa/Frame/sureBtn\n"
                                     "wait 0.5\n"
                                     "expect text bodyText 此兑换码已经用过了哦~\n"
                                     "expect pref num_coins 1200\n");
  EXPECT_EQ(again.status, 0) << again.out;
}

}  // namespace
}  // namespace mg::test
