// The layout rule on every screen of the collection at every window shape: every active
// control inside the screen and reachable at its centre, no visible text cut or overlapping
// (runtime/ui_controls/layout_check.h; docs/layout.md).
//
// One row per scene or popup template. A new screen joins by adding a row to kScreens: its
// scene, optionally a popup template to open through the scene's popup service, optionally
// script lines (the automation commands) that bring the screen into the state to judge, and
// optionally hooks for what a script cannot reach.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/frontend.h"
#include "box_pushing/push_box_game.h"
#include "box_pushing/push_box_main.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "lobby/alert_popup.h"
#include "lobby/install_lobby.h"
#include "lobby/lobby_extensions.h"
#include "lobby/popup_host.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/render_system.h"
#include "runtime/ui_controls/layout_check.h"
#include "tile_match/miru_ui_manager.h"
#include "util/temp_dir.h"

namespace mg {
inline void PrintTo(Vec2i v, std::ostream* os) { *os << v.x << "x" << v.y; }
}  // namespace mg

namespace mg::test {
namespace {

struct ScreenCase {
  const char* name;             // test name: letters, digits and '_'
  const char* scene = "Lobby";  // scene the program starts in
  const char* popup = nullptr;  // popup template opened through the scene's popup service
  const char* steps = "";       // script lines run before the check
  void (*prepare)() = nullptr;  // run after install, before the scene loads
  void (*arrange)() = nullptr;  // run after the steps, for states no script reaches
};

// Five more game entries, so the lobby's game list is judged as full as it will be.
void SixGameEntries() {
  for (int i = 2; i <= 6; ++i)
    LobbyExtensions::Instance().AddGameEntry({"layoutGame" + std::to_string(i) + "Btn", "测试游戏" + std::to_string(i), [] {}});
}

using pushbox::PushBoxGame;
using pushbox::PushBoxMain;

// The stage that is not being destroyed, under the box-pushing host.
PushBoxGame* Stage() {
  if (!PushBoxMain::Ins || !PushBoxMain::Ins->stageLayer) return nullptr;
  for (Transform* child : PushBoxMain::Ins->stageLayer->children())
    if (!child->gameObject()->IsDestroyRequested()) return child->gameObject()->GetComponent<PushBoxGame>();
  return nullptr;
}
void LastBoxPushingLevel() {
  if (PushBoxMain::Ins) PushBoxMain::Ins->EnterLevel(97);
}
void BoxPushingWon() {
  if (PushBoxGame* game = Stage()) game->WinPanel();
}
// What the player sees once when the data folder refuses a save, wherever they are.
void SaveFailedNotice() {
  CurrentPopupService()->OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup* p) { p->SetText(kSaveFailedText); }, true);
}
void FallingBlocksOver() {
  if (ELuoSiBlockEventManager* bus = ELuoSiBlockEventManager::Instance()) bus->Fire(ELuoSiBlockUIEvent::GAME_OVER);
}
void TileMatchWon() {
  if (MIRUUIManager::Ins) MIRUUIManager::Ins->GameOver(true);
}
void TileMatchLost() {
  if (MIRUUIManager::Ins) MIRUUIManager::Ins->GameOver(false);
}

const ScreenCase kScreens[] = {
    {.name = "Lobby"},
    {.name = "LobbySixGames", .prepare = SixGameEntries},
    {.name = "LobbyBigBalance", .steps = "setpref num_coins 2147483647\nsetpref num_lives 1234567890\nscene Lobby\n"},
    {.name = "SignPanel", .popup = "Popups/UISignPanel"},
    {.name = "RedeemCodes", .popup = "Popups/UIWxDuiHuanMa"},
    {.name = "ReviewReward", .popup = "Popups/UIWxPingJia"},
    {.name = "GameRecommendations", .popup = "Popups/UIMiniGameTuiJian"},
    {.name = "DailyWelfare", .popup = "Popups/UIDYXianDingFuLi"},
    {.name = "Alert", .popup = "Popups/AlertPopup"},
    {.name = "SaveFailedNotice", .arrange = SaveFailedNotice},
    {.name = "SaveFailedNoticeInBoxPushing", .steps = "click pushBoxModelBtn\nwait 2.5\n", .arrange = SaveFailedNotice},
    {.name = "SaveFailedNoticeInFallingBlocks", .scene = "FallingBlocks", .arrange = SaveFailedNotice},
    {.name = "Settings", .popup = "Popups/SettingsPopup"},
    {.name = "BuyLives", .popup = "Popups/BuyLivesPopup"},
    {.name = "StartGame", .popup = "Popups/StartGamePopup"},
    {.name = "BoxPushing", .steps = "click pushBoxModelBtn\nwait 2.5\n"},
    {.name = "BoxPushingLevel97", .steps = "click pushBoxModelBtn\nwait 2.5\n", .arrange = LastBoxPushingLevel},
    {.name = "BoxPushingExitBox", .steps = "click pushBoxModelBtn\nwait 2.5\nclick backMenuBtn\n"},
    {.name = "BoxPushingWin", .steps = "click pushBoxModelBtn\nwait 2.5\n", .arrange = BoxPushingWon},
    {.name = "FallingBlocks", .scene = "FallingBlocks"},
    {.name = "FallingBlocksPause", .scene = "FallingBlocks", .steps = "click pauseButton\n"},
    {.name = "FallingBlocksGameOver", .scene = "FallingBlocks", .arrange = FallingBlocksOver},
    {.name = "TileMatch", .scene = "TileMatch"},
    {.name = "TileMatchLastStage", .scene = "TileMatch", .steps = "setpref KORV_Max_Level 49\nscene TileMatch\n"},
    {.name = "TileMatchBigBalance", .scene = "TileMatch", .steps = "setpref num_coins 2147483647\nscene TileMatch\n"},
    {.name = "TileMatchWon", .scene = "TileMatch", .arrange = TileMatchWon},
    {.name = "TileMatchLost", .scene = "TileMatch", .arrange = TileMatchLost},
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

const Vec2i kWindows[] = {{540, 960},  {720, 1280}, {1080, 1920}, {540, 1170},
                          {1080, 2400}, {768, 1024}, {960, 540},   {800, 800}};

class ScreenLayout : public testing::TestWithParam<std::tuple<ScreenCase, Vec2i>> {};

TEST_P(ScreenLayout, EveryControlReachableAndNoTextCut) {
  const auto& [screen, window] = GetParam();
  TempDir dir;
  SetLogToStdout(false);
  {
    AppOptions options;
    options.size = window;
    options.dataDir = dir.path() / "data";
    options.scene = screen.scene;
    options.date = LocalDateTime{2026, 3, 14, 10, 0, 0};
    Engine engine(MakeEngineConfig(options, true));
    LobbyExtensions::Instance().Clear();
    InstallGame(engine, options);
    if (screen.prepare) screen.prepare();
    ASSERT_TRUE(LoadStartScene(engine, options));

    std::string script = "frames 2\n";
    script += screen.steps;
    if (screen.popup) script += std::string("open ") + screen.popup + "\n";
    // Long enough for popups and covers to finish their tweens and delayed close buttons.
    script += "wait 2.5\n";
    std::ostringstream out;
    ScriptRunner runner(engine, out, 60);
    InstallScriptCommands(runner);
    std::istringstream in(script);
    ASSERT_EQ(runner.Run(in), 0) << out.str();
    if (screen.arrange) {
      screen.arrange();
      std::istringstream settle("wait 2.5\n");
      ASSERT_EQ(runner.Run(settle), 0) << out.str();
    }

    // MINIGAMES_LAYOUT_SHOTS=DIR keeps a picture of every case, to look at what was judged.
    if (const char* shots = std::getenv("MINIGAMES_LAYOUT_SHOTS"))
      GetRenderSystem(engine).SaveScreenshot(std::filesystem::path(shots) / (std::string(screen.name) + "_" +
                                                                             std::to_string(window.x) + "x" +
                                                                             std::to_string(window.y) + ".png"));
    std::string report;
    for (const LayoutProblem& p : CheckLayout()) report += "\n  " + p.path + ": " + p.what;
    EXPECT_TRUE(report.empty()) << screen.name << " at " << window.x << "x" << window.y << ":" << report;
    engine.Shutdown();
  }
  LobbyExtensions::Instance().Clear();
  SetLogToStdout(true);
}

INSTANTIATE_TEST_SUITE_P(AllScreens, ScreenLayout, testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kWindows)),
                         [](const testing::TestParamInfo<ScreenLayout::ParamType>& p) {
                           const Vec2i w = std::get<1>(p.param);
                           return std::string(std::get<0>(p.param).name) + "_" + std::to_string(w.x) + "x" +
                                  std::to_string(w.y);
                         });

}  // namespace
}  // namespace mg::test
