// The real program, headless: enter level 1 from the lobby, play its solution with the arrow
// keys, win, go on to level 2 and back to the lobby; then a second run on the same data folder
// finds the coins and the progress kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "util/temp_dir.h"

namespace {

struct RunResult {
  int status = -1;
  std::string output;
};

RunResult RunScript(const mg::test::TempDir& dir, const std::string& name, const std::string& script) {
  const std::filesystem::path file = dir / (name + ".txt");
  mg::test::WriteRaw(file, script);
  const std::string command = std::string(MINIGAMES_BINARY) + " --headless --seed 7 --data-dir '" +
                              (dir / "data").string() + "' --script '" + file.string() + "' 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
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
  const RunResult first = RunScript(dir, "play", play);
  ASSERT_EQ(first.status, 0) << first.output;

  const int before = PrefValue(first.output, 0);
  const int after = PrefValue(first.output, 1);
  std::smatch reward;
  ASSERT_TRUE(std::regex_search(first.output, reward, std::regex(R"(winGoldText .* text="\+ (\d+)\")"))) << first.output;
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
  const RunResult second = RunScript(dir, "resume", resume);
  EXPECT_EQ(second.status, 0) << second.output;
}

}  // namespace
