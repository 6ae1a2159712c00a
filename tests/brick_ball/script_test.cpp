// The real program, headless: from the lobby into the brick-ball game, volleys fired by
// dragging on the field, the turn counter rising and blocks worn down.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

// These tests write a command script as text, run the program on it with RunProgram, and judge the
// exit status and the printed output. Number reads a dumped text value back out of that output and
// Pref reads a printed preference; both give -1 when no line matches. Clicks and drags are
// followed by a count of frames, so that the scene has moved on before the next command. A fixed
// seed makes the games that fire volleys repeatable.
int Number(const std::string& out, const std::string& path) {
  std::smatch m;
  // The path goes into the pattern unescaped, so a path with brackets or other regex signs would
  // match something else. The backslash before the last quote keeps the raw string from ending
  // there.
  std::regex line(path + R"( \([^)]*\) text="([\d,]+)\")");
  if (!std::regex_search(out, m, line)) return -1;
  std::string digits;
  // Thousands are grouped, and stoi stops at a comma: "12,345" would read as 12 without this.
  for (char c : m[1].str())
    if (c != ',') digits += c;
  return std::stoi(digits);
}

TEST(BrickBallScript, VolleysByDragRaiseTheTurnAndWearBlocksDown) {
  TempDir dir;
  std::ostringstream play;
  play << "setpref sound_enabled 1\n"
          "frames 3\n"
          "click brickBallBtn\n"
          "frames 30\n"
          "click playBtn\n"
          "frames 60\n"
          "expect active CtrUI/safeArea/topBar/textTurn\n"
          "expect text CtrUI/safeArea/topBar/textTurn 1\n"
          "dump textBallCount\n";
  // The launcher stands near the bottom centre; each drag ends where the player lets go.
  const int targets[] = {60, 480, 150, 400, 270, 100, 440, 200};
  // The long run of frames lets the balls come back before the next drag; a drag during a volley
  // would not count as a turn.
  for (int x : targets) play << "drag 270 700 " << x << " 300 0.2\nframes 420\n";
  play << "expect sound sound_play_sfx_block_down\n"
          "expect sound sound_play_sfx_ball_comback\n"
          "dump CtrUI/safeArea/topBar/textTurn\n"
          "dump CtrUI/safeArea/topBar/textScore\n"
          "click CtrUI/safeArea/topBar/pauseBtn\n"
          "frames 2\n"
          "expect active CtrUI/_PopupPause\n"
          "click CtrUI/_PopupPause/Frame/homeBtn\n"
          "frames 30\n"
          "click lobbyBtn\n"
          "frames 10\n"
          "expect active brickBallBtn\n";
  RunResult r = RunProgram(dir, play.str(), "--seed 7");
  // Stops here on a failed run, since the numbers below would be read from incomplete output.
  ASSERT_EQ(r.status, 0) << r.out;
  // The turn starts at 1 and each of the eight volleys adds one, so 9 is the least a full run can
  // show. A missing dump gives -1 and fails as well.
  EXPECT_GE(Number(r.out, "CtrUI/safeArea/topBar/textTurn"), 9) << r.out;
  // Points come only from blocks whose health reached zero.
  EXPECT_GT(Number(r.out, "CtrUI/safeArea/topBar/textScore"), 0) << r.out;
}

// Counts printed lines of the key from zero, so nth 1 is the second time the script asked for it.
// A stored -1 cannot be told from a missing line.
int Pref(const std::string& out, const std::string& key, size_t nth) {
  std::regex line(R"(\[script\] pref )" + key + R"( = (-?\d+))");
  size_t seen = 0;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    if (seen++ == nth) return std::stoi((*it)[1].str());
  return -1;
}

// Volleys until the game ends: drags that start below the popups' cards, so that a drag made
// after the end presses nothing.
void Volleys(std::ostringstream& play, int count, int offset) {
  const int targets[] = {60, 480, 150, 400, 270, 100, 440, 200};
  // The offset turns the list of targets round without changing it: with offset 3 the first drag
  // goes to 400, and at i = 5 the index wraps from 8 to 0, which is 60. The offset must not be
  // negative.
  for (int i = 0; i < count; ++i) play << "drag 270 800 " << targets[(i + offset) % 8] << " 300 0.2\nframes 300\n";
}

// Needs two game overs in one run: the first must offer the revive, the second must go straight to
// the result. The coins are printed before the game and after the result, so that the reward can
// be measured from outside.
TEST(BrickBallScript, AWholeGameFromTheLobbyReviveResultHomeAndBackPaysItsCoins) {
  TempDir dir;
  std::ostringstream play;
  play << "setpref sound_enabled 1\n"
          "frames 3\n"
          "pref num_coins\n"
          "click brickBallBtn\n"
          "frames 30\n"
          "expect active lobbyBtn\n"
          "click playBtn\n"
          "frames 60\n";
  // Forty volleys have to be enough to lose, because the next command expects the revive popup.
  // Volleys left over after the end do no harm.
  Volleys(play, 40, 0);
  play << "expect active CtrUI/_PopupContinue\n"
          "expect inactive gameOverUIObj\n"
          "wait 2\n"
          "click buttonContinue\n"
          "frames 60\n"
          "expect inactive CtrUI/_PopupContinue\n";
  // Starting from another target gives the revived game a different run of shots.
  Volleys(play, 40, 3);
  play << "expect active gameOverUIObj\n"
          "expect inactive CtrUI/_PopupContinue\n"
          "wait 3\n"
          "dump CtrUI/gameOverUIObj/Frame\n"
          "pref num_coins\n"
          "pref Save_Turn\n"
          "click buttonHome\n"
          "frames 30\n"
          "expect active playBtn\n"
          "click lobbyBtn\n"
          "frames 10\n"
          "expect active brickBallBtn\n";
  // Development mode: the revive's video succeeds at once.
  RunResult r = RunProgram(dir, play.str(), "--seed 7 --dev");
  ASSERT_EQ(r.status, 0) << r.out;
  // The first print comes from the lobby before play, the second from the result panel. Their
  // order in the script decides which is which.
  int before = Pref(r.out, "num_coins", 0), after = Pref(r.out, "num_coins", 1);
  int turn = Number(r.out, "CtrUI/gameOverUIObj/Frame/textTurn");
  int score = Number(r.out, "CtrUI/gameOverUIObj/Frame/textScore");
  // Also catches the -1 of a missing line, which would otherwise spoil the sums below.
  ASSERT_GT(turn, 1) << r.out;
  EXPECT_EQ(Pref(r.out, "Save_Turn", 0), turn);
  // The reward: trunc(score * 0.002 + turn + 5 per bonus); the dumped badge shows what was paid.
  std::smatch m;
  // The badge text begins with a plus sign, which Number does not accept, so it has its own
  // pattern. The named delimiter lets the pattern hold a quote after a bracket.
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"re(coinObject/textCoin \([^)]*\) text="\+([\d,]+)")re"))) << r.out;
  std::string digits;
  for (char c : m[1].str())
    if (c != ',') digits += c;
  int paid = std::stoi(digits);
  // Only a lower bound, because the number of bonuses is not read from the output. With score
  // 12345 and turn 30 the floor is 24 + 30 = 54, and each bonus would lift the payment by 5.
  EXPECT_GE(paid, static_cast<int>(static_cast<float>(score) * 0.002f) + turn);
  // The badge and the stored coins must agree exactly, bonuses included.
  EXPECT_EQ(after - before, paid);
}

// The gems tell the story: 30 after the paid pack, still 30 after the cancelled one, and 10 once
// the coin pack has taken 20. The cancelled pack is a different one, so a wrong payment could not
// pass unnoticed.
TEST(BrickBallScript, TheSimulatedHostChargesAGemPackOnItsCardOrCancelsIt) {
  TempDir dir;
  RunResult r = RunProgram(dir,
                           "frames 3\n"
                           "click brickBallBtn\n"
                           "frames 30\n"
                           "click shopBtn\n"
                           "frames 40\n"
                           "click gemPack[0]\n"
                           "frames 2\n"
                           "expect active HostPurchaseCard\n"
                           "pref QAV_Gem\n"
                           "click payBtn\n"
                           "frames 60\n"
                           "expect inactive HostPurchaseCard\n"
                           "expect pref QAV_Gem 30\n"
                           "click gemPack[5]\n"
                           "frames 2\n"
                           "click cancelPayBtn\n"
                           "frames 5\n"
                           "expect text textToast 已取消支付\n"
                           "expect pref QAV_Gem 30\n"
                           "click coinPack[0]\n"
                           "frames 20\n"
                           "click buttonOK\n"
                           "frames 60\n"
                           "expect pref QAV_Gem 10\n",
                           "--host simulated");
  ASSERT_EQ(r.status, 0) << r.out;
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// The return button waits shrunk to nothing before the first volley; it used to take that
// first press, so a player's first aim of a game neither turned the launcher nor fired.
TEST(BrickBallScript, HiddenReturnButtonSwallowedTheFirstAimOfAGame) {
  TempDir dir;
  // The aim is split into down, move and up with frames between, so that the button can be checked
  // while the pointer is still held. Turn 2 at the end proves that this one press fired a volley
  // and that it finished.
  RunResult r = RunProgram(dir,
                           "frames 3\n"
                           "click brickBallBtn\n"
                           "frames 30\n"
                           "click playBtn\n"
                           "frames 60\n"
                           "expect inactive CtrUI/safeArea/btnReturnBall\n"
                           "down 270 800\n"
                           "frames 3\n"
                           "move 200 500\n"
                           "frames 3\n"
                           "expect inactive CtrUI/safeArea/btnReturnBall\n"
                           "up 120 300\n"
                           "frames 5\n"
                           "expect active CtrUI/safeArea/btnReturnBall\n"
                           "frames 600\n"
                           "expect inactive CtrUI/safeArea/btnReturnBall\n"
                           "expect text CtrUI/safeArea/topBar/textTurn 2\n",
                           "--seed 7");
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// While a column is chosen the pause button used to fire the rocket at the nearest column, and
// so did the hint banner: now the pause button pauses, and only a tap in a column fires.
TEST(BrickBallScript, ChoosingARocketColumnPausesAndFiresOnlyFromAColumn) {
  TempDir dir;
  RunResult r = RunProgram(dir,
                           "setpref Save_Turn 120\n"
                           "setpref Save_Score 1000\n"
                           "frames 3\n"
                           "click playBtn\n"
                           "frames 20\n"
                           "click replayBtn\n"
                           "frames 90\n"
                           "expect text CtrUI/safeArea/topBar/textTurn 60\n"
                           "click buttonRocket\n"
                           "frames 5\n"
                           "expect active rocketArea\n"
                           "click pauseBtn\n"
                           "frames 2\n"
                           "expect active CtrUI/_PopupPause\n"
                           "click continueBtn\n"
                           "frames 5\n"
                           "expect inactive CtrUI/_PopupPause\n"
                           "expect active rocketArea\n"
                           "click backImage\n"
                           "frames 5\n"
                           "expect active rocketArea\n"
                           "expect active rocketCloseBtn\n"
                           // Low in the middle column of the field.
                           "tap 270 700\n"
                           "frames 5\n"
                           "expect inactive rocketArea\n"
                           "expect sound sound_rocket_sfx_launch\n",
                           "--dev --scene BrickBall");
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
}  // namespace mg::test
