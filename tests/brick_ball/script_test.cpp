// The real program, headless: from the lobby into the brick-ball game, volleys fired by
// dragging on the field, the turn counter rising and blocks worn down.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

int Number(const std::string& out, const std::string& path) {
  std::smatch m;
  std::regex line(path + R"( \([^)]*\) text="([\d,]+)\")");
  if (!std::regex_search(out, m, line)) return -1;
  std::string digits;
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
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_GE(Number(r.out, "CtrUI/safeArea/topBar/textTurn"), 9) << r.out;
  // Points come only from blocks whose health reached zero.
  EXPECT_GT(Number(r.out, "CtrUI/safeArea/topBar/textScore"), 0) << r.out;
}

}  // namespace
}  // namespace mg::test
