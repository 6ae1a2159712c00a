// Every way back to the lobby (or to a game's own home or map) wears one colour, on every
// game's cards and in every game's top bar, and a card's main answer wears another: judged on
// the pixels of the real screens, as the player sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "box_pushing/push_box_game.h"
#include "box_pushing/push_box_main.h"
#include "brick_ball/ctr_game.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "lobby/game_data.h"
#include "lobby/lobby_extensions.h"
#include "puzzle_10x10/ui_game_manager_1010.h"
#include "runtime/art/image.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "tile_match/miru_ui_manager.h"
#include "layout/screen_options.h"
#include "util/temp_dir.h"

namespace mg::test {
namespace {

// One screen to judge. The test runs prepare, loads the scene, runs steps, then arrange, and a
// null prepare, arrange or main leaves its part out. The steps text must never be null and must
// end in a newline when not empty, because the closing wait line is joined straight onto it.
// Without a home path there is nothing to sample, so every case needs one.
struct WayHomeCase {
  const char* name;
  const char* scene = "Lobby";
  void (*prepare)() = nullptr;  // before the scene loads
  const char* steps = "";       // script lines that open the card
  void (*arrange)() = nullptr;
  const char* home = nullptr;  // the way back
  const char* main = nullptr;  // the card's main answer, where it has one
};

// The mode is static state that outlives an engine, so it stays set for the cases that run after
// this one.
void LevelMode() { GameData::gameModel = GameModel::levelModel; }
void BoxPushingWon() {
  using pushbox::PushBoxMain;
  // When box pushing is not up this returns quietly; the case then fails later, when its button
  // cannot be found. Children already marked for destruction still hang under the layer, so they
  // are passed over to reach the live game.
  if (!PushBoxMain::Ins || !PushBoxMain::Ins->stageLayer) return;
  for (Transform* child : PushBoxMain::Ins->stageLayer->children())
    if (!child->gameObject()->IsDestroyRequested())
      if (auto* game = child->gameObject()->GetComponent<pushbox::PushBoxGame>()) game->WinPanel();
}
void FallingBlocksOver() {
  if (ELuoSiBlockEventManager* bus = ELuoSiBlockEventManager::Instance()) bus->Fire(ELuoSiBlockUIEvent::GAME_OVER);
}
void Puzzle1010Over() {
  if (UIGameManager1010::Ins) UIGameManager1010::Ins->GameOver();
}
void TileMatchWon() {
  if (MIRUUIManager::Ins) MIRUUIManager::Ins->GameOver(true);
}
void BrickBallResult() {
  if (brickball::CtrGame* game = brickball::CtrGame::instance()) {
    // Set before GameOver so that GameOver already sees it as true.
    game->isContinue = true;
    game->GameOver();
  }
}

constexpr const char* kEnterBoxPushing = "click pushBoxModelBtn\nwait 2.5\n";
const std::string kStage = "PushBoxMain/stageLayer/PushBoxGame/StageCanvas";

// The order matters in one place: the first entry's colour is the one all the others are compared
// with. A path may be a full one from the root or a bare object name; the full form keeps apart
// buttons that share a name, such as the lobbyButton in each falling-blocks panel.
const WayHomeCase kCases[] = {
    {.name = "LeaveQuestion", .steps = "open Popups/ConfirmPopup\n", .home = "Canvas/ConfirmPopup/Frame/confirmBtn",
     .main = "Canvas/ConfirmPopup/Frame/cancelBtn"},
    {.name = "PauseCard", .steps = "open Popups/PauseCard\n", .home = "Canvas/PauseCard/Frame/homeBtn",
     .main = "Canvas/PauseCard/Frame/resumeBtn"},
    {.name = "BoxPushingTopBar", .steps = kEnterBoxPushing, .home = "backMenuBtn"},
    {.name = "BoxPushingLeaveQuestion", .steps = "click pushBoxModelBtn\nwait 2.5\nclick backMenuBtn\n",
     .home = "PushBoxMain/MsgBoxCanvas/msgBox/card/btnYes"},
    {.name = "BoxPushingWin", .steps = kEnterBoxPushing, .arrange = BoxPushingWon, .home = "winExitBtn", .main = "nextLevelBtn"},
    {.name = "FallingBlocksTopBar", .scene = "FallingBlocks", .home = "FallingBlocksCanvas/scoreInfopanel/lobbyButton"},
    {.name = "FallingBlocksPause", .scene = "FallingBlocks", .steps = "click pauseButton\n",
     .home = "FallingBlocksCanvas/panels[0]/Card/lobbyButton", .main = "FallingBlocksCanvas/panels[0]/Card/goOnButton"},
    {.name = "FallingBlocksGameOver", .scene = "FallingBlocks", .arrange = FallingBlocksOver,
     .home = "FallingBlocksCanvas/panels[1]/Card/Buttons/lobbyButton",
     .main = "FallingBlocksCanvas/panels[1]/Card/Buttons/reStartButton"},
    {.name = "FruitMergeTopBar", .scene = "FruitMerge", .home = "UI/Canvas/UIGamePanel/HomeButton"},
    {.name = "Puzzle1010TopBar", .scene = "Puzzle1010", .home = "Puzzle1010Canvas/topBar/homeBtn"},
    {.name = "Puzzle1010GameOver", .scene = "Puzzle1010", .arrange = Puzzle1010Over, .home = "quitBtn", .main = "reStartBtn"},
    {.name = "TileMatchTopBar", .scene = "TileMatch", .home = "TileMatchCanvas/TopBar/lobbyBtn"},
    {.name = "TileMatchWon", .scene = "TileMatch", .arrange = TileMatchWon, .home = "backLobbyBtn", .main = "nextBtnObj"},
    {.name = "BrickBallTopBar", .scene = "Tamble/Scenes/WUBPlayGame", .home = "CtrUI/safeArea/topBar/btnHome"},
    {.name = "BrickBallPause", .scene = "Tamble/Scenes/WUBPlayGame", .steps = "wait 1\nclick pauseBtn\n",
     .home = "CtrUI/_PopupPause/Frame/homeBtn", .main = "CtrUI/_PopupPause/Frame/continueBtn"},
    {.name = "BrickBallResult", .scene = "Tamble/Scenes/WUBPlayGame", .arrange = BrickBallResult, .home = "buttonHome",
     .main = "buttonPlay"},
    {.name = "BrickBallHome", .scene = "BrickBall", .home = "lobbyBtn", .main = "playBtn"},
    {.name = "PuzzleMatchTopBar", .scene = "GameScene", .prepare = LevelMode, .home = "GameCanvas/hud/backBtn"},
    {.name = "PuzzleMatchMap", .scene = "LevelScene", .home = "backBtn"},
    {.name = "PuzzleMatchWin", .scene = "GameScene", .prepare = LevelMode, .steps = "open Popups/PuzzleMatchWinPopup\n",
     .home = "PopupHostCanvas/PuzzleMatchWinPopup/Frame/homeBtn", .main = "PopupHostCanvas/PuzzleMatchWinPopup/Frame/nextBtn"},
    {.name = "PuzzleMatchQuit", .scene = "GameScene", .prepare = LevelMode, .steps = "open Popups/PuzzleMatchQuitPopup\n",
     .home = "PopupHostCanvas/PuzzleMatchQuitPopup/Frame/leaveBtn", .main = "PopupHostCanvas/PuzzleMatchQuitPopup/Frame/stayBtn"},
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};
// The largest difference in a single channel, not a sum: (200, 100, 50) against (190, 130, 50)
// gives 30, from green alone.
int Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }
std::string Describe(Rgb c) {
  std::ostringstream out;
  out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  return out.str();
}

// The face of the button drawn on screen: mid-height, just inside its right end, clear of its
// label and icon.
bool FaceColour(const Image& shot, const std::string& path, Rgb& out, std::string& why) {
  GameObject* obj = ScriptRunner::FindObject(path, &why);
  auto* rt = obj ? dynamic_cast<RectTransform*>(obj->transform()) : nullptr;
  if (!rt) {
    // With no object, why already holds the reason FindObject wrote, so only the other failure is
    // worded here.
    if (obj) why = path + " is not on a canvas";
    return false;
  }
  if (!obj->activeInHierarchy()) {
    why = path + " is not shown";
    return false;
  }
  const Rect r = rt->WorldRect();
  // The inset is 5% of the width but at least 4 units: a 200 wide button is sampled 10 in from its
  // right end, a 60 wide one 4 in rather than 3.
  const int x = static_cast<int>(r.x + r.width - std::max(4.0f, r.width * 0.05f));
  // The rect measures y upwards while image rows count downwards, hence the flip: in a 960 high
  // shot, a button at y 100 with height 60 has its middle at 130 and is read from row 829.
  const int y = shot.height - 1 - static_cast<int>(r.y + r.height * 0.5f);
  if (!shot.Contains(x, y)) {
    why = path + " is off the screen";
    return false;
  }
  const uint32_t p = shot.At(x, y);
  out = {RedOf(p), GreenOf(p), BlueOf(p)};
  return true;
}

// The colour is copied out of the shot, so it can still be compared after that case's engine and
// image are gone.
struct Sample {
  const char* name;
  Rgb home;
};

// Two limits work together: in one shot the way back and the main answer must differ by more than
// 60 in some channel, and across all shots the way back may differ from the first case's by at
// most 16 in each.
TEST(WayHomeColour, EveryGameShowsTheWayBackInOneColourApartFromTheMainAnswer) {
  SetLogToStdout(false);
  std::vector<Sample> samples;
  for (const WayHomeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Declared before the engine, so the folder is removed only after the engine has been
    // destroyed.
    TempDir dir;
    AppOptions options = ScreenOptions(dir, {540, 960}, c.scene);
    Engine engine(MakeEngineConfig(options, true));
    // The extensions are one shared instance, so what the previous case's game registered has to
    // go before InstallGame registers again.
    LobbyExtensions::Instance().Clear();
    InstallGame(engine, options);
    // A fresh folder would bring up each game's how-to-play card, which could cover the button
    // being sampled. Storing 1 under every tip key before the scene loads marks them as seen.
    for (const char* tip : kFirstPlayTips) engine.prefs().SetInt(tip, 1);
    if (c.prepare) c.prepare();
    ASSERT_TRUE(LoadStartScene(engine, options));
    std::ostringstream out;
    ScriptRunner runner(engine, out, 60);
    InstallScriptCommands(runner);
    // For the pause card this gives "frames 2", "open Popups/PauseCard", "wait 2.5": the scene
    // starts first, and the card has time to come to rest before the shot.
    std::istringstream steps(std::string("frames 2\n") + c.steps + "wait 2.5\n");
    ASSERT_EQ(runner.Run(steps), 0) << out.str();
    if (c.arrange) {
      c.arrange();
      // The arranged card opens only now, after the first wait has passed, so it needs a wait of
      // its own.
      std::istringstream settle("wait 2.5\n");
      ASSERT_EQ(runner.Run(settle), 0) << out.str();
    }
    // The shot and the rects read from it afterwards must agree on the layout, so the canvases are
    // brought up to date first.
    Canvas::RefreshAll();
    Image shot;
    ASSERT_TRUE(GetRenderSystem(engine).RenderOffscreen(shot));
    Rgb home;
    std::string why;
    ASSERT_TRUE(FaceColour(shot, c.home, home, why)) << why;
    samples.push_back({c.name, home});
    if (c.main) {
      Rgb main;
      ASSERT_TRUE(FaceColour(shot, c.main, main, why)) << why;
      EXPECT_GT(Distance(home, main), 60) << "the way back " << Describe(home) << " looks like the main answer "
                                          << Describe(main);
    }
    engine.Shutdown();
  }
  LobbyExtensions::Instance().Clear();
  SetLogToStdout(true);
  // Every case must have given a sample; this also keeps front() below from being called on an
  // empty list.
  ASSERT_EQ(samples.size(), std::size(kCases));
  // Button heights differ, so the face's shading may move a few steps.
  for (const Sample& s : samples)
    EXPECT_LE(Distance(s.home, samples.front().home), 16)
        << s.name << "'s way back is " << Describe(s.home) << ", " << samples.front().name << "'s "
        << Describe(samples.front().home);
}

}  // namespace
}  // namespace mg::test
