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

// Returns the value printed by the given "pref num_coins" command, with occurrence counted from 0,
// or -1 when there were fewer such lines.
int PrefValue(const std::string& output, int occurrence) {
  static const std::regex pattern(R"(\[script\] pref num_coins = (-?\d+))");
  int seen = 0;
  // The iterator refers to both the pattern and the output, so neither may be a temporary here.
  for (auto it = std::sregex_iterator(output.begin(), output.end(), pattern); it != std::sregex_iterator(); ++it)
    if (seen++ == occurrence) return std::stoi((*it)[1]);
  return -1;
}

// The common start of the object paths inside the running stage.
const std::string kStage = "PushBoxMain/stageLayer/PushBoxGame/StageCanvas";

TEST(BoxPushingScript, PlayLevelOneFromTheLobbyWinAndKeepTheProgress) {
  mg::test::TempDir dir;
  // Level 1 needs three steps to the right: the win panel is still inactive after two and active
  // after the third. A step of one cell takes about 0.24 seconds, so a wait of 0.4 lets it end
  // before the next key. The two "pref num_coins" commands read the purse before and after the
  // win.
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
  // Stops the test here, because the checks below parse the output of a complete run.
  ASSERT_EQ(first.status, 0) << first.out;

  const int before = PrefValue(first.out, 0);
  const int after = PrefValue(first.out, 1);
  std::smatch reward;
  // The backslash before the last quote keeps the raw string from ending right after the group;
  // the regex reads it as a plain quote.
  ASSERT_TRUE(std::regex_search(first.out, reward, std::regex(R"(winGoldText .* text="\+ (\d+)\")"))) << first.out;
  const int paid = std::stoi(reward[1]);
  EXPECT_GE(paid, 110);
  EXPECT_LE(paid, 199);
  // The amount on the win panel must be what was really added: 200 before and 150 shown would have
  // to give 350.
  EXPECT_EQ(after, before + paid);
  // Going on to level 2 moved lastLevel, and the pass of level 1 holds the three steps played
  // above.
  EXPECT_EQ(mg::test::ReadRaw(dir / "data" / "MOLTAPushBox.txt"),
            R"({"lastLevel":2,"unlockLevel":-1,"completeList":[{"level":1,"stepCount":3}]})");

  // A new process on the same folder can know the coins and the level only from the files of the
  // first run.
  const std::string resume =
      "expect pref num_coins " + std::to_string(after) + "\n"
      "click pushBoxModelBtn\n"
      "wait 2.5\n"
      "expect text " + kStage + "/topBar/titleText 第2关\n";
  const mg::test::RunResult second = RunScript(dir, "resume", resume);
  EXPECT_EQ(second.status, 0) << second.out;
}

// The last dump line of an object, without the "[script] " prefix.
std::string DumpLine(const std::string& output, const std::string& path, int occurrence) {
  // The path goes into the pattern as it is, so it must not contain characters special to a regex.
  // The match runs to the end of the line, and occurrence counts from 0.
  const std::regex line(R"(\[script\] )" + path + R"( \([^\n]*)");
  int seen = 0;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
    if (seen++ == occurrence) return it->str();
  // The number in the text makes two missing lines differ, so comparing dump 0 with dump 1 fails
  // instead of passing on two absent dumps.
  return "(no dump line " + std::to_string(occurrence) + " of " + path + ")";
}

TEST(BoxPushingScript, KeysHideTheControlsATapBringsThemBackAndAMessageHoldsTheBoard) {
  mg::test::TempDir dir;
  // The role's dump line includes its screen position, so equal lines mean that it did not move.
  const std::string role = "PushBoxMain/stageLayer/PushBoxGame/_mapcontext/_elements/Role";
  const std::string up = kStage + "/_uiCG/arrowPad/upBtn";
  // The arrow button is dumped before a key is used on the board, after the first one and after
  // the tap. The role is dumped before the message, behind it and after it is cancelled.
  const std::string play =
      "key space\nframes 2\n"  // a key in the lobby decides nothing
      "click pushBoxModelBtn\n"
      "wait 2.5\n"
      "dump " + up + "\n"
      "key right\nwait 0.4\n"
      "dump " + up + "\n"
      "dump " + role + "\n"
      "click " + kStage + "/topBar/backMenuBtn\n"
      "wait 0.6\n"
      "expect text PushBoxMain/MsgBoxCanvas/msgBox/card/text 您确定要退出游戏吗？\n"
      "key right\nwait 0.5\nkey escape\nwait 0.2\n"
      "dump " + role + "\n"
      "click PushBoxMain/MsgBoxCanvas/msgBox/card/btnCancel\n"
      "wait 1\n"
      "tap 270 700\nframes 2\n"
      "dump " + up + "\n"
      "key right\nwait 0.5\n"
      "dump " + role + "\n";
  const mg::test::RunResult run = RunScript(dir, "controls", play);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(DumpLine(run.out, up, 0).find("interactable=true"), std::string::npos) << run.out;
  EXPECT_NE(DumpLine(run.out, up, 1).find("interactable=false"), std::string::npos) << "keys hide the arrows";
  EXPECT_NE(DumpLine(run.out, up, 2).find("interactable=true"), std::string::npos) << "a tap brings them back";
  const std::string before = DumpLine(run.out, role, 0);
  EXPECT_EQ(DumpLine(run.out, role, 1), before) << "the role walked behind the message";
  EXPECT_NE(DumpLine(run.out, role, 2), before) << "after the message the keys walk again";
  // Without a position in the line, the equality above would prove nothing.
  EXPECT_NE(before.find("screen=("), std::string::npos) << before;
}

TEST(BoxPushingScript, RegressionTheGearOpensTheSoundSettingsNotASecondExitQuestion) {
  mg::test::TempDir dir;
  const std::string role = "PushBoxMain/stageLayer/PushBoxGame/_mapcontext/_elements/Role";
  // The right key is sent both behind the open settings and after they close; only the second may
  // move the role. The stored sound_enabled of 0 shows that the click reached the switch.
  const std::string play =
      "click pushBoxModelBtn\n"
      "wait 2.5\n"
      "dump " + role + "\n"
      "click " + kStage + "/topBar/settingBtn\n"
      "wait 0.6\n"
      "expect active PopupHostCanvas/SettingsPopup\n"
      "expect inactive PushBoxMain/MsgBoxCanvas/msgBox\n"
      // The switches over the game hold the board: keys do not walk behind them.
      "key right\nwait 0.5\nkey escape\nwait 0.2\n"
      "dump " + role + "\n"
      "click PopupHostCanvas/SettingsPopup/Frame/soundToggle\n"
      "frames 2\n"
      "expect pref sound_enabled 0\n"
      "click PopupHostCanvas/SettingsPopup/Frame/closeBtn\n"
      "wait 0.8\n"
      "expect inactive PopupHostCanvas/SettingsPopup\n"
      "key right\nwait 0.5\n"
      "dump " + role + "\n";
  const mg::test::RunResult run = RunScript(dir, "gear", play);
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string before = DumpLine(run.out, role, 0);
  // Dump 0 was taken before the settings opened and dump 1 while they were still open.
  EXPECT_EQ(DumpLine(run.out, role, 1), before) << "the role walked behind the settings";
  EXPECT_NE(DumpLine(run.out, role, 2), before) << "after the settings the keys walk again";
}

TEST(BoxPushingScript, RegressionExitFromTheWinPanelResumesAtTheNextLevelNotTheWonOne) {
  mg::test::TempDir dir;
  // Leaves through the win panel's exit button without pressing nextLevelBtn, so the win itself or
  // the exit has to advance the level.
  const std::string play =
      "click pushBoxModelBtn\n"
      "wait 2.5\n"
      "key right\nwait 0.4\nkey right\nwait 0.4\nkey right\nwait 0.6\n"
      "expect active " + kStage + "/winPanel\n"
      "click " + kStage + "/winPanel/card/winButtons/winExitBtn\n"
      "wait 1\n"
      "expect active pushBoxModelBtn\n"
      "click pushBoxModelBtn\n"
      "wait 2.5\n"
      "expect text " + kStage + "/topBar/titleText 第2关\n";
  const mg::test::RunResult run = RunScript(dir, "win-exit", play);
  ASSERT_EQ(run.status, 0) << run.out;
  // The title shows where the second entry resumed; this shows that the same level is also in the
  // file.
  EXPECT_NE(mg::test::ReadRaw(dir / "data" / "MOLTAPushBox.txt").find(R"("lastLevel":2)"), std::string::npos);
}

}  // namespace
