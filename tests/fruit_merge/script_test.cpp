// The real program, headless: from the lobby into the fruit game, fruits aimed with drags and
// dropped with taps until merges raise the score, the best score stored and shown again, back
// to the lobby, and the game goes on in a later start.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "runtime/format.h"
#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

TEST(FruitMergeScript, DropsMergeRaiseTheScoreAndTheBestIsStored) {
  TempDir dir;
  std::ostringstream play;
  play << "frames 3\n"
          "click fruitMergeBtn\n"
          "frames 40\n"
          "expect active World/SpawnFruitPos\n"
          "expect text UI/Canvas/UIGamePanel/ScoreImage/ScoreText 0\n"
          "expect inactive UI/GameOverCanvas/GameOverPopup\n";
  // Aimed by dragging, then dropped straight by tapping, in a few columns: equal fruits meet.
  for (int i = 0; i < 12; ++i) {
    int x = 120 + 100 * (i % 4);
    play << "drag 270 400 " << x << " 400 0.2\nwait 0.6\ntap " << x << " 400\nwait 0.6\n";
  }
  play << "wait 2\n"
          "expect log 合成\n"
          "expect sound spawn\n"
          "expect sound bomb\n"
          "dump UI/Canvas/UIGamePanel/ScoreImage/ScoreText\n"
          "pref PEVRA_BIG_WATERMENT.MaxScore\n"
          "click UI/Canvas/UIGamePanel/HomeButton\n"
          "frames 2\n"
          "expect text PopupHostCanvas/ConfirmPopup/Frame/bodyText 进度会保存，下次继续\n"
          "click PopupHostCanvas/ConfirmPopup/Frame/confirmBtn\n"
          "frames 3\n"
          "expect active fruitMergeBtn\n";
  RunResult first = RunProgram(dir, play.str());
  ASSERT_EQ(first.status, 0) << first.out;

  std::smatch shown, stored;
  ASSERT_TRUE(std::regex_search(first.out, shown, std::regex(R"(ScoreText \([^)]*\) text="([\d,]+)\")"))) << first.out;
  ASSERT_TRUE(std::regex_search(first.out, stored, std::regex(R"(pref PEVRA_BIG_WATERMENT.MaxScore = (\d+))"))) << first.out;
  std::string digits = shown[1];
  std::erase(digits, ',');  // thousands are separated on screen
  int score = std::stoi(digits);
  EXPECT_GT(score, 0);
  EXPECT_EQ(score % 10, 0);
  EXPECT_EQ(stored[1], digits);

  // A later start: the best is kept and shown in the bar, and the game left goes on.
  std::string again = "expect pref PEVRA_BIG_WATERMENT.MaxScore " + std::to_string(score) +
                      "\n"
                      "frames 3\n"
                      "click fruitMergeBtn\n"
                      "frames 5\n"
                      "expect text UI/Canvas/UIGamePanel/BestImage/BestText " +
                      FormatThousands(score) +
                      "\n"
                      "expect text UI/Canvas/UIGamePanel/ScoreImage/ScoreText " +
                      FormatThousands(score) + "\n";
  RunResult second = RunProgram(dir, again);
  EXPECT_EQ(second.status, 0) << second.out;
}

}  // namespace
}  // namespace mg::test
