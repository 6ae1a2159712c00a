// The real program, headless: enter level 1 from the lobby, play its solution with the arrow
// keys, win, go on to level 2 and back to the lobby; then a second run on the same data folder
// finds the coins and the progress kept.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/runtime/program_runner.h"

namespace {

// The same seed every run, so the coin rewards can be compared between runs.
mg::test::RunResult RunScript(const mg::test::TempDir& dir, const std::string&, const std::string& script) {
  return mg::test::RunProgram(dir, script, "--seed 7");
}

int PrefValue(const std::string& output, int occurrence) {
  static const std::regex pattern(R"(\[script\] pref num_coins = (-?\d+))");
  int seen = 0;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), pattern); it != std::sregex_iterator(); ++it)
    if (seen++ == occurrence) return std::stoi((*it)[1]);
  return -1;
}

const std::string kStage = "PushBoxMain/stageLayer/PushBoxGame/StageCanvas";

TEST(BoxPushingScript, PlayLevelOneFromTheLobbyWinAndKeepTheProgress) {
  mg::test::TempDir dir;
  const std::string play =
      "pref num_coins\n"
      "click pushBoxModelBtn\n"
      "wait 2.5\n"
      "expect text " + kStage + "/topBar/titleText 第1关\n"
      "expect sound bgm1\n"
      "key right\nwait 0.4\n"
      "expect sound pushbox_step\n"
      "key right\nwait 0.4\n"
      "expect inactive " + kStage + "/winPanel\n"
      "key right\nwait 0.6\n"
      "expect active " + kStage + "/winPanel\n"
      "expect sound pushbox_push\n"
      "expect sound pushbox_win\n"
      "dump " + kStage + "/winPanel/card/winGoldText\n"
      "pref num_coins\n"
      "click " + kStage + "/winPanel/card/nextLevelBtn\n"
      "wait 2.5\n"
      "expect text " + kStage + "/topBar/titleText 第2关\n"
      "click " + kStage + "/topBar/backMenuBtn\n"
      "wait 0.6\n"
      "expect text PushBoxMain/MsgBoxCanvas/msgBox/card/text 您确定要退出游戏吗？\n"
      "click PushBoxMain/MsgBoxCanvas/msgBox/card/btnYes\n"
      "wait 1\n"
      "expect active pushBoxModelBtn\n";
  const mg::test::RunResult first = RunScript(dir, "play", play);
  ASSERT_EQ(first.status, 0) << first.out;

  const int before = PrefValue(first.out, 0);
  const int after = PrefValue(first.out, 1);
  std::smatch reward;
  ASSERT_TRUE(std::regex_search(first.out, reward, std::regex(R"(winGoldText .* text="\+ (\d+)\")"))) << first.out;
  const int paid = std::stoi(reward[1]);
  EXPECT_GE(paid, 110);
  EXPECT_LE(paid, 199);
  EXPECT_EQ(after, before + paid);
  EXPECT_EQ(mg::test::ReadRaw(dir / "data" / "MOLTAPushBox.txt"),
            R"({"lastLevel":2,"unlockLevel":-1,"completeList":[{"level":1,"stepCount":3}]})");

  const std::string resume =
      "expect pref num_coins " + std::to_string(after) + "\n"
      "click pushBoxModelBtn\n"
      "wait 2.5\n"
      "expect text " + kStage + "/topBar/titleText 第2关\n";
  const mg::test::RunResult second = RunScript(dir, "resume", resume);
  EXPECT_EQ(second.status, 0) << second.out;
}

}  // namespace
