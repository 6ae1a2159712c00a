// A win writes two files: the coins (preferences) and the pass (the save file). The real
// program is killed at every step of those writes in turn; whatever it leaves, a recorded
// pass always comes with its coins.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "box_pushing/game_save_vo.h"
#include "runtime/file_io.h"
#include "runtime/json_util.h"
#include "tests/runtime/program_session.h"
#include "util/temp_dir.h"

namespace mg::pushbox {
namespace {

namespace fs = std::filesystem;

const std::string kWinLevelOne =
    "click pushBoxModelBtn\nwait 2.5\nkey right\nwait 0.4\nkey right\nwait 0.4\nkey right\nwait 0.6\n";
constexpr int kStartCoins = 200;

struct Outcome {
  bool killed = false;
  bool passRecorded = false;
  int coins = -1;
};

Outcome Play(const fs::path& data, int killAt) {
  Outcome o;
  {
    std::vector<std::string> env;
    if (killAt > 0) env.push_back("MINIGAMES_KILL_AT_WRITE_STEP=" + std::to_string(killAt));
    test::ProgramSession child({"--headless", "--seed", "7", "--data-dir", data.string(), "--script", "-"}, env);
    child.Send(kWinLevelOne);
    o.killed = child.Finish() == -SIGKILL;
  }
  auto anything = [](const std::string&) { return true; };
  if (auto text = ReadFileWithFallback(data / "MOLTAPushBox.txt", anything))
    if (auto save = GameSaveFromJson(*text)) o.passRecorded = !save->completeList.empty();
  if (auto text = ReadFileWithFallback(data / "prefs.json", anything))
    if (auto prefs = ParseJson(*text)) o.coins = prefs->value("num_coins", -1);
  return o;
}

TEST(WinOrder, RegressionAKillBetweenThePassAndTheCoinsNeverKeepsAnUnpaidPass) {
  test::TempDir dir;
  const Outcome full = Play(dir / "full", 0);
  ASSERT_FALSE(full.killed);
  ASSERT_TRUE(full.passRecorded);
  const int paid = full.coins;
  ASSERT_GE(paid - kStartCoins, 110);

  int paidWithoutPass = 0;
  bool ranToTheEnd = false;
  for (int step = 1; step < 400 && !ranToTheEnd; ++step) {
    const Outcome o = Play(dir / ("kill" + std::to_string(step)), step);
    ranToTheEnd = !o.killed;
    if (o.passRecorded) {
      EXPECT_EQ(o.coins, paid) << "a kill at write step " << step << " kept the pass without its coins";
    }
    if (!o.passRecorded && o.coins == paid) ++paidWithoutPass;
  }
  EXPECT_TRUE(ranToTheEnd);
  // Some kill fell between the two writes, and there the coins were already safe.
  EXPECT_GT(paidWithoutPass, 0);
}

}  // namespace
}  // namespace mg::pushbox
