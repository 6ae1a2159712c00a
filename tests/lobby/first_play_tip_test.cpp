// The how-to-play card a game shows the first time it opens: once per data folder, never in
// the way of a press, gone by itself.
#include <gtest/gtest.h>

#include <string>

#include "app/frontend.h"
#include "lobby/first_play_tip.h"
#include "lobby/lobby_extensions.h"
#include "lobby/lobby_scene.h"
#include "lobby/widgets.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "tests/lobby/lobby_fixture.h"
#include "util/temp_dir.h"

namespace mg::test {
namespace {

constexpr const char* kTipText = "FirstPlayTipCanvas/tipCard/tipText";

// Opens the 10×10 game on a new engine over the folder; returns the tip's text, "" if none.
std::string TipOnOpening(const TempDir& dir) {
  SetLogToStdout(false);
  std::string shown;
  {
    AppOptions options;
    options.dataDir = dir.path() / "data";
    options.scene = "Puzzle1010";
    Engine engine(MakeEngineConfig(options, true));
    LobbyExtensions::Instance().Clear();
    InstallGame(engine, options);
    EXPECT_TRUE(LoadStartScene(engine, options));
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);
    if (GameObject* tip = GameObject::Find(kTipText)) shown = tip->GetComponent<Text>()->text;
    // Leaving and coming back in the same run shows it no more either.
    engine.LoadScene("Lobby");
    engine.RunFrame(1.0f / 60);
    engine.LoadScene("Puzzle1010");
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(GameObject::Find(kTipText)) << "shown again in the same run";
    engine.Shutdown();
  }
  LobbyExtensions::Instance().Clear();
  SetLogToStdout(true);
  return shown;
}

TEST(FirstPlayTip, ShowsOnTheGamesFirstOpeningOnlyAlsoAfterARestart) {
  TempDir dir;
  EXPECT_EQ(TipOnOpening(dir), "把方块拖到棋盘上，填满一行或一列即可消除");
  EXPECT_EQ(TipOnOpening(dir), "");
}

// A wide window shows the game in a portrait column of a wider canvas, where the text is drawn
// a few pixels high and takes a little more room: the longest tip used to leave its last
// character alone on a second line there.
TEST(FirstPlayTip, TheLongestTipKeepsToOneLineAtEveryWindowShape) {
  for (Vec2i window : {Vec2i{540, 960}, Vec2i{390, 844}, Vec2i{1280, 800}, Vec2i{960, 540}, Vec2i{800, 800}}) {
    TempDir dir;
    SetLogToStdout(false);
    {
      AppOptions options;
      options.size = window;
      options.dataDir = dir.path() / "data";
      options.scene = "TileMatch";
      Engine engine(MakeEngineConfig(options, true));
      LobbyExtensions::Instance().Clear();
      InstallGame(engine, options);
      ASSERT_TRUE(LoadStartScene(engine, options));
      for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);
      Canvas::RefreshAll();
      GameObject* tip = GameObject::Find(kTipText);
      ASSERT_TRUE(tip) << window.x << "x" << window.y;
      EXPECT_EQ(tip->GetComponent<Text>()->Layout().lineCount, 1) << window.x << "x" << window.y;
      engine.Shutdown();
    }
    LobbyExtensions::Instance().Clear();
    SetLogToStdout(true);
  }
}

// Box pushing's stage waits behind the lobby from the start: its tip belongs to the first level
// the player enters, not to the lobby.
TEST(FirstPlayTip, BoxPushingShowsItsTipWhenEnteredNotOverTheLobby) {
  TempDir dir;
  SetLogToStdout(false);
  {
    AppOptions options;
    options.dataDir = dir.path() / "data";
    Engine engine(MakeEngineConfig(options, true));
    LobbyExtensions::Instance().Clear();
    InstallGame(engine, options);
    ASSERT_TRUE(LoadStartScene(engine, options));
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(GameObject::Find(kTipText)) << "a tip over the lobby";
    ASSERT_TRUE(LobbyScene::Ins);
    LobbyScene::Ins->OnClickPushBox();
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60);
    GameObject* tip = GameObject::Find(kTipText);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->GetComponent<Text>()->text, "拖动摇杆或点方向键行走，把箱子推到目标上");
    engine.Shutdown();
  }
  LobbyExtensions::Instance().Clear();
  SetLogToStdout(true);
}

class FirstPlayTipOverAButton : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // A button over the whole screen, under the tip: what the game would have there.
    Canvas* game = CreateCanvas({.name = "GameCanvas", .sortingOrder = 500});
    ui::MakeButton(game->transform(), "underBtn", {.rect = ui::Fill(), .onClick = [this] { ++presses; }});
    tip = ShowFirstPlayTip("tips.test", "按住拖动瞄准，松手发射", Icon::ArrowUp);
  }
  int presses = 0;
  Ref<FirstPlayTip> tip;
};

TEST_F(FirstPlayTipOverAButton, APressOnTheCardReachesTheGameAndDismissesTheTip) {
  ASSERT_TRUE(tip);
  const Vec2i screen = engine.screenSize();
  const int x = screen.x / 2;
  const int y = static_cast<int>(screen.y * (1 - 0.62f));
  ASSERT_EQ(Script("frames 2\ntap " + std::to_string(x) + " " + std::to_string(y) + "\n"), 0) << scriptOutput;
  EXPECT_EQ(presses, 1);
  Frames(static_cast<int>(FirstPlayTip::kFadeSeconds * 60) + 3);
  EXPECT_FALSE(tip);
  EXPECT_FALSE(ShowFirstPlayTip("tips.test", "按住拖动瞄准，松手发射")) << "shown twice";
}

// Box pushing is walked by the arrow keys: the card used to stay over the level until it was won.
TEST_F(FirstPlayTipOverAButton, AKeyDismissesTheTipToo) {
  ASSERT_TRUE(tip);
  ASSERT_EQ(Script("frames 2\nkey right\n"), 0) << scriptOutput;
  Frames(static_cast<int>(FirstPlayTip::kFadeSeconds * 60) + 3);
  EXPECT_FALSE(tip);
}

TEST_F(FirstPlayTipOverAButton, GoesAwayByItselfAfterAFewSeconds) {
  ASSERT_TRUE(tip);
  Frames(static_cast<int>((FirstPlayTip::kShownSeconds - 0.5f) * 60));
  ASSERT_TRUE(tip);
  EXPECT_FLOAT_EQ(tip->group->alpha, 1);
  Frames(static_cast<int>((0.5f + FirstPlayTip::kFadeSeconds) * 60) + 3);
  EXPECT_FALSE(tip);
  EXPECT_EQ(presses, 0);
}

}  // namespace
}  // namespace mg::test
