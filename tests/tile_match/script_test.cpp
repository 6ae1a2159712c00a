// The real program, headless: from the lobby into the game, free tiles clicked until three
// vanish, the win, the next stage and the way back; and a stage file that cannot be read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

// The first shipped stage: three tiles in one row, which the deal makes one colour.
TEST(TileMatchScript, ClicksFreeTilesUntilThreeVanish) {
  // Both runs of the program below share this directory, which is how the second finds the
  // progress saved by the first.
  TempDir dir;
  // The coins are printed before the first click and again once the panel is up, and the dump
  // prints the reward shown there, so the payment can be checked from the output. Each wait lets a
  // flight finish, since a click during one takes nothing.
  const std::string play =
      "frames 3\n"
      "click tileMatchBtn\n"
      "frames 5\n"
      "expect text levelText 第 1 关\n"
      "expect active TileMatchCanvas/trayBase/targetTrans/slot[5]\n"
      "pref num_coins\n"
      "click item_1_0_0\n"
      "wait 0.5\n"
      "expect active TileMatchCanvas/trayTiles/item_1_0_0\n"
      "click item_1_2_0\n"
      "wait 0.5\n"
      "click item_1_4_0\n"
      "wait 0.6\n"
      "expect inactive item_1_0_0\nexpect inactive item_1_2_0\nexpect inactive item_1_4_0\n"
      "expect sound TileMatch/tileClick\nexpect sound TileMatch/tileFly\nexpect sound TileMatch/tileMatch\n"
      "expect sound TileMatch/tileWin\n"
      "expect log Game Over 赢\n"
      "expect active TileMatchCanvas/gameOverPanel\n"
      "expect text gameOverTitleText 恭喜过关\n"
      "expect pref KORV_Max_Level 1\n"
      "dump TileMatchCanvas/gameOverPanel/Card/gameOverGoldText\n"
      "pref num_coins\n"
      "click nextBtnObj\n"
      "frames 3\n"
      "expect inactive TileMatchCanvas/gameOverPanel\n"
      "expect text levelText 第 2 关\n"
      "click TileMatchCanvas/TopBar/lobbyBtn\n"
      "frames 3\n"
      "expect active tileMatchBtn\n";
  RunResult run = RunProgram(dir, play);
  ASSERT_EQ(run.status, 0) << run.out;

  std::smatch gold;
  // Picks the number out of the dumped label: a text of "+ 250" gives 250.
  ASSERT_TRUE(std::regex_search(run.out, gold, std::regex(R"(gameOverGoldText \([^)]*\) text="\+ (\d+)\")"))) << run.out;
  std::vector<int> balances;
  // Collects each printed balance in order, so the first is from before the win and the second
  // from after it.
  std::regex coinLine(R"(pref num_coins = (\d+))");
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), coinLine); it != std::sregex_iterator(); ++it)
    balances.push_back(std::stoi((*it)[1]));
  ASSERT_EQ(balances.size(), 2u) << run.out;
  int reward = std::stoi(gold[1]);
  EXPECT_GE(reward, 200);
  EXPECT_LT(reward, 500);
  // The amount added must be the amount shown. With 250 on the panel, a balance of 1000 has to
  // become 1250, so paying twice or not at all fails.
  EXPECT_EQ(balances[1] - balances[0], reward);

  // Progress is kept: the next visit starts at the second stage.
  RunResult again = RunProgram(dir, "frames 3\nclick tileMatchBtn\nframes 5\nexpect text levelText 第 2 关\n");
  EXPECT_EQ(again.status, 0) << again.out;
}

TEST(TileMatchScript, AfterEveryStageIsWonTheCaptionCountsOn) {
  TempDir dir;
  // The shipped file holds a hundred stages, so a progress of 100 points past the last one. The
  // caption must still show 101 instead of going back to a stage number within the file.
  RunResult run = RunProgram(dir, "setpref KORV_Max_Level 100\nframes 3\nclick tileMatchBtn\nframes 5\n"
                                  "expect text levelText 第 101 关\n");
  EXPECT_EQ(run.status, 0) << run.out;
}

// The program with its assets copied, and the stage file replaced.
RunResult RunWithStageFile(const TempDir& dir, const std::string* stageText, const std::string& script) {
  // The copy lives in the test's own directory, so the shipped assets stay untouched.
  std::filesystem::path assets = dir / "assets";
  std::filesystem::copy(MINIGAMES_ASSETS_SOURCE_DIR, assets, std::filesystem::copy_options::recursive);
  // Removed in either case: with a null stageText the file stays missing, otherwise the given text
  // takes its place.
  std::filesystem::remove(assets / "KORVMaps.json");
  if (stageText) WriteRaw(assets / "KORVMaps.json", *stageText);
  ::setenv("MINIGAMES_ASSETS_DIR", assets.c_str(), 1);
  // The variable is set only around this run, so later tests in the same process get the usual
  // assets again.
  RunResult run = RunProgram(dir, script);
  ::unsetenv("MINIGAMES_ASSETS_DIR");
  return run;
}

// Shared by both failures: within six frames of the click the player must be back in the lobby
// with the alert showing.
const char* kBadStageScript =
    "frames 3\n"
    "click tileMatchBtn\n"
    "frames 6\n"
    "expect active tileMatchBtn\n"
    "expect text bodyText 关卡数据有误，暂时无法开始，请稍后再试。\n";

TEST(TileMatchScript, AMissingStageFileAlertsAndReturnsToTheLobby) {
  TempDir dir;
  RunResult run = RunWithStageFile(dir, nullptr, kBadStageScript);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("[error] tile match: cannot read the stages \"KORVMaps\": the file is missing"), std::string::npos)
      << run.out;
}

TEST(TileMatchScript, AMalformedStageFileAlertsAndReturnsToTheLobby) {
  TempDir dir;
  // Cut off inside the data array, so the file exists and can be read but is not complete JSON.
  std::string broken = "[{\"stage\": 1, \"layers\": [{\"id\": 1, \"width\": 3, \"height\": 1, \"data\": [1, 1,";
  RunResult run = RunWithStageFile(dir, &broken, kBadStageScript);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("the file is malformed"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace mg::test
