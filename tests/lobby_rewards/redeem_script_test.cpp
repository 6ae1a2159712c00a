// The program itself, headless, the way outside checks drive it: a code typed into the redeem
// popup's field pays its coins on top of the first-start balance.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "util/temp_dir.h"

namespace mg::test {
namespace {

struct RunResult {
  int status = -1;
  std::string out;
};

RunResult RunProgram(const TempDir& dir, const std::string& script) {
  const std::filesystem::path file = dir / "redeem.txt";
  WriteRaw(file, script);
  const std::string cmd = std::string(MINIGAMES_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                          " --date 2026-03-07 --script " + file.string() + " 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST(RedeemScript, ACodeTypedIntoTheFieldPaysItsCoins) {
  TempDir dir;
  const RunResult first = RunProgram(dir,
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
  const RunResult again = RunProgram(dir,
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
