// The layout rule on every screen of the collection at every window shape: every active
// control inside the screen and reachable at its centre, no visible text cut, overlapping or
// too faint against what is behind it (runtime/ui_controls/layout_check.h; docs/layout.md).
//
// One row per scene or popup template. A new screen joins by adding a row to kScreens: its
// scene, optionally a popup template to open through the scene's popup service, optionally
// script lines (the automation commands) that bring the screen into the state to judge, and
// optionally hooks for what a script cannot reach.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/frontend.h"
#include "box_pushing/data_config.h"
#include "box_pushing/level_select_popup.h"
#include "box_pushing/msg_box.h"
#include "box_pushing/push_box_game.h"
#include "box_pushing/push_box_main.h"
#include "box_pushing/save_model.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/guide_line.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/player.h"
#include "brick_ball/rocket.h"
#include "brick_ball/ui/ctr_ui.h"
#include "falling_blocks/eluosi_block_controller.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_model.h"
#include "falling_blocks/eluosi_block_play_panel.h"
#include "falling_blocks/eluosi_block_view.h"
#include "fruit_merge/fruit_merge_scene.h"
#include "fruit_merge/game_manager.h"
#include "lobby/game_data.h"
#include "host_bridge/adsdk.h"
#include "host_bridge/simulated_host.h"
#include "lobby/alert_popup.h"
#include "lobby/leave_question.h"
#include "lobby/install_lobby.h"
#include "lobby/lobby_extensions.h"
#include "lobby/popup_host.h"
#include "puzzle_match/booster_popups.h"
#include "puzzle_match/puzzle_match_game.h"
#include "puzzle_match/result_popups.h"
#include "runtime/ui/text.h"
#include "puzzle_10x10/figures_item.h"
#include "puzzle_10x10/game_controller_1010.h"
#include "puzzle_10x10/install_puzzle_10x10.h"
#include "puzzle_10x10/ui_game_manager_1010.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/render/render_system.h"
#include "runtime/ui_controls/layout_check.h"
#include "tile_match/miru_ui_manager.h"
#include "layout/screen_options.h"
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
  const char* last = "";        // script lines run right before the check, for a state that
                                // does not last (a toast)
  const char* tip = nullptr;    // the one first-play tip left unseen; the others would cover
                                // the screens they open on, so every case starts past them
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
// A fruit held with its top on the warning line, for the three seconds that end the game.
void FruitMergeOver() {
  using namespace PEVRA_BigWatermelon;
  FruitManager* fm = GameManager::Instance().fruitManager();
  if (!fm) return;
  float y = FruitMergeLayout::For(Engine::Current().screenSize()).warningY;
  if (Fruit* f = fm->SpawnFruit(FruitSeriesType::Apple, {2, y, 0}, fm->spawnPoint(), false)) f->circleCollider2D()->SetEnabled(true);
  for (int i = 0; i < 200 && !GameManager::Instance().GameOver(); ++i) Engine::Current().RunFrame(1.0f / 60);
}
// The largest kind made: the whole chain along the floor lit, the last one enlarged.
void FruitMergeWholeChain() {
  using namespace PEVRA_BigWatermelon;
  if (FruitManager* fm = GameManager::Instance().fruitManager())
    fm->SpawnFruit(FruitSeriesType::BigWatermelon, {0, 0, 0}, fm->spawnPoint(), true);
}
// Ten-digit scores in the bar, then on the game-over popup.
void FruitMergeBigScores() {
  if (auto* score = PEVRA_BigWatermelon::GameManager::Instance().scoreManager()) score->SetScore(2147483647);
  FruitMergeOver();
}
void BrickBallOver() {
  if (brickball::CtrGame* game = brickball::CtrGame::instance()) game->GameOver();
}
// A score and a turn at ten digits, in the top bar and then on the end panel.
void BrickBallBigNumbers() {
  brickball::CtrGame* game = brickball::CtrGame::instance();
  brickball::CtrUI* ui = brickball::CtrUI::instance();
  if (!game || !ui) return;
  game->turnCount = 2147483647;
  ui->SetTurn(game->turnCount);
  ui->AddScore(2147483647);
}
void BrickBallBigGameOver() {
  BrickBallBigNumbers();
  if (brickball::CtrGame* game = brickball::CtrGame::instance()) game->GameOver();
}
// The second game over of a game: the result screen, after its count and its buttons.
void BrickBallResult() {
  if (brickball::CtrGame* game = brickball::CtrGame::instance()) {
    game->isContinue = true;
    game->GameOver();
  }
}
void BrickBallBigResult() {
  BrickBallBigNumbers();
  if (brickball::PlayManager* state = brickball::PlayManager::Instance()) state->countBreakeBrick = 1;
  BrickBallResult();
}
// The rocket charged and its column chooser open.
void BrickBallRocket() {
  if (brickball::CtrUI* ui = brickball::CtrUI::instance(); ui && ui->buttonRocket) {
    ui->buttonRocket->Reload();
    ui->buttonRocket->Click_Rocket();
  }
}
// A long volley in flight (150 balls still leaving), fired in the middle of the field.
void BrickBallLongVolley() {
  if (brickball::Player* player = brickball::Player::instance()) {
    player->ballMaxCount = player->ballCount = 150;
    player->guideLine->transform()->SetRotation(20);
    player->ShotBall();
  }
}
// A host that can share: the share buttons show.
void SharingHost() {
  if (ADSDK::Ins) ADSDK::Ins->SetHostService(std::make_unique<SimulatedHost>());
}
// The message a level that cannot be read leaves, with its way on.
void BoxPushingBrokenLevel() {
  if (PushBoxMain::Ins && PushBoxMain::Ins->msgBox)
    PushBoxMain::Ins->msgBox->Show("关卡数据读取失败，请稍后重试。", "下一关", "返回", nullptr, nullptr);
}
// The hint's answer on a position that cannot be won: a notice with one button.
void BoxPushingNotice() {
  if (PushBoxMain::Ins && PushBoxMain::Ins->msgBox) PushBoxMain::Ins->msgBox->ShowNotice("此局面无解，请撤销或重来");
}
// The level select of a player far into the game (big push counts, stars), at the grid's end.
void BoxPushingLevelSelectProgress() {
  pushbox::DataConfig& config = pushbox::DataConfig::ins();
  if (config.save)
    for (int level = 1; level <= 96; ++level) config.save->UpdateLevelStepCount(level, level % 2 ? 1 : 99999);
  GameObject* obj = GameObject::Find("PushBoxLevelSelect");
  if (auto* popup = obj ? obj->GetComponent<pushbox::LevelSelectPopup>() : nullptr) {
    popup->Refresh();
    popup->ScrollTo(97);
  }
}
// The best and the coins at ten digits, the way a long-time player sees the panels.
void Puzzle1010BigNumbers() {
  PlayerPrefs::SetInt(UIGameManager1010::kMaxScoreKey, 2147483647);
  PlayerPrefs::SetInt("num_coins", 2147483647);
}
void Puzzle1010Revive() {
  if (UIGameManager1010* ui = UIGameManager1010::Ins) {
    ui->curScore = 2147483647;
    ui->ShowFuHuoPanel();
  }
}
// The revive card with its video button: a host that shows videos.
void Puzzle1010ReviveWithVideo() {
  SharingHost();
  Puzzle1010Revive();
}
// A nearly full board: two of the offered figures fit nowhere and rest dimmed.
void Puzzle1010NoFit() {
  GameController1010* board = GameController1010::Ins;
  if (!board || board->ItemsList.size() < 3) return;
  for (int X = 0; X < 10; ++X)
    for (int Y = 0; Y < 10; ++Y) {
      if (X + Y == 0) continue;
      board->ChessBrickArr[X][Y] = 1 + (X + Y) % 6;
      board->chessChildObj[X][Y] = Engine::Current().Instantiate(kPuzzle1010BrickTemplate, board->chessTrans[X][Y].Get());
    }
  const int figures[] = {3, 0, 26};
  for (int i = 0; i < 3; ++i)
    if (FiguresItem* slot = board->ItemsList[static_cast<size_t>(i)].Get()) slot->Init(figures[i], i);
}
void Puzzle1010GameOver() {
  if (UIGameManager1010* ui = UIGameManager1010::Ins) {
    ui->curScore = 2147483647;
    ui->GameOver();
  }
}
// Home in the middle of a run: the question over the game.
void Puzzle1010LeaveAsks() {
  if (UIGameManager1010* ui = UIGameManager1010::Ins) {
    ui->curScore = 100;
    ui->OnClickHome();
  }
}
// The question with the longest line any game gives it.
void TileMatchLeaveAsks() { AskBeforeLeaving(kRunKeptText, nullptr); }
void FruitMergeLeaveAsks() { AskBeforeLeaving(kRunKeptText, nullptr); }
// Home in the middle of a game: the question over the board.
void FallingBlocksLeaveAsks() {
  ELuoSiBlockController* controller = ELuoSiBlockController::Instance();
  ELuoSiBlockModel* model = controller ? controller->eLuoSiBlockModel.Get() : nullptr;
  ELuoSiBlockView* view = controller ? controller->eLuoSiBlockView.Get() : nullptr;
  auto* play = view ? static_cast<ELuoSiBlockPlayPanel*>(view->scoreInfopanel.Get()) : nullptr;
  if (!model || !play || !play->lobbyButton) return;
  model->Score = 100;
  play->lobbyButton->onClick.Invoke();
}
// The challenge asks in its own popup stack, so its clock holds.
void PuzzleMatchChallengeLeaveAsks() {
  if (auto* game = puzzlematch::PuzzleMatchGame::Ins) AskBeforeLeaving(*game, kRunLostText, nullptr);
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

// Ten digits with separators in the game's score counter.
void BigScore() {
  if (auto* game = puzzlematch::PuzzleMatchGame::Ins; game && game->scoreText) game->scoreText->text = "2,147,483,647";
}
void ChallengeMode() { GameData::gameModel = GameModel::timeLessModel; }
// The booster shop with its video offer (a host that shows videos).
void BoosterShopCoinsOnly() {
  if (auto* game = puzzlematch::PuzzleMatchGame::Ins) puzzlematch::OpenBoosterShop(game, puzzlematch::Booster::Hammer, nullptr);
}
void BoosterShop() {
  SharingHost();
  BoosterShopCoinsOnly();
}
void LevelMode() { GameData::gameModel = GameModel::levelModel; }
// A won level as the game fills the card, with no host to share with: the card closes up.
void PuzzleMatchWonWithoutShare() {
  GameObject* obj = GameObject::Find("PuzzleMatchWinPopup");
  if (auto* popup = obj ? obj->GetComponent<puzzlematch::PuzzleMatchWinPopup>() : nullptr) popup->Show(3, 2147483647, 100, false, 0);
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
    {.name = "Confirm", .popup = "Popups/ConfirmPopup"},
    {.name = "PauseCard", .popup = "Popups/PauseCard"},
    {.name = "SaveFailedNotice", .arrange = SaveFailedNotice},
    {.name = "SaveFailedNoticeInBoxPushing", .steps = "click pushBoxModelBtn\nwait 2.5\n", .arrange = SaveFailedNotice},
    {.name = "SaveFailedNoticeInFallingBlocks", .scene = "FallingBlocks", .arrange = SaveFailedNotice},
    {.name = "Settings", .popup = "Popups/SettingsPopup"},
    {.name = "BuyLives", .popup = "Popups/BuyLivesPopup"},
    {.name = "BuyLivesNotFull", .popup = "Popups/BuyLivesPopup", .steps = "setpref num_lives 2\nframes 2\n"},
    {.name = "StartGame", .popup = "Popups/StartGamePopup"},
    {.name = "BoxPushing", .steps = "click pushBoxModelBtn\nwait 2.5\n"},
    {.name = "BoxPushingLevel97", .steps = "click pushBoxModelBtn\nwait 2.5\n", .arrange = LastBoxPushingLevel},
    {.name = "BoxPushingExitBox", .steps = "click pushBoxModelBtn\nwait 2.5\nclick backMenuBtn\n"},
    {.name = "BoxPushingWin", .steps = "click pushBoxModelBtn\nwait 2.5\n", .arrange = BoxPushingWon},
    {.name = "BoxPushingWinWithShare", .steps = "click pushBoxModelBtn\nwait 2.5\n", .prepare = SharingHost,
     .arrange = BoxPushingWon},
    {.name = "BoxPushingBrokenLevel", .steps = "click pushBoxModelBtn\nwait 2.5\n", .arrange = BoxPushingBrokenLevel},
    {.name = "BoxPushingNotice", .steps = "click pushBoxModelBtn\nwait 2.5\n", .arrange = BoxPushingNotice},
    {.name = "BoxPushingSettings", .steps = "click pushBoxModelBtn\nwait 2.5\nclick settingBtn\n"},
    {.name = "BoxPushingLevelSelect", .steps = "click pushBoxModelBtn\nwait 2.5\nclick levelsBtn\n"},
    {.name = "BoxPushingLevelSelectProgress", .steps = "click pushBoxModelBtn\nwait 2.5\nclick levelsBtn\n",
     .arrange = BoxPushingLevelSelectProgress},
    {.name = "FallingBlocks", .scene = "FallingBlocks"},
    {.name = "FallingBlocksPause", .scene = "FallingBlocks", .steps = "click pauseButton\n"},
    {.name = "FallingBlocksHolding", .scene = "FallingBlocks", .steps = "wait 1\nclick holdButton\n"},
    {.name = "FallingBlocksGameOver", .scene = "FallingBlocks", .arrange = FallingBlocksOver},
    {.name = "FallingBlocksLeaveAsks", .scene = "FallingBlocks", .arrange = FallingBlocksLeaveAsks,
     .last = "expect active PopupHostCanvas/ConfirmPopup/Frame/confirmBtn\n"},
    {.name = "FruitMerge", .scene = "FruitMerge"},
    {.name = "FruitMergeGameOver", .scene = "FruitMerge", .arrange = FruitMergeOver},
    {.name = "FruitMergeLeaveAsks", .scene = "FruitMerge", .arrange = FruitMergeLeaveAsks},
    {.name = "FruitMergePaused", .scene = "FruitMerge", .steps = "click UI/Canvas/UIGamePanel/PauseButton\n"},
    {.name = "FruitMergeBigScores", .scene = "FruitMerge", .arrange = FruitMergeBigScores},
    {.name = "FruitMergeWholeChain", .scene = "FruitMerge", .arrange = FruitMergeWholeChain},
    {.name = "PuzzleMatchMap", .scene = "LevelScene"},
    {.name = "PuzzleMatchMapStart", .scene = "LevelScene", .steps = "click LevelCanvas/viewport/content/levelBtns[0]\n"},
    {.name = "PuzzleMatchGame", .scene = "GameScene", .prepare = LevelMode},
    {.name = "PuzzleMatchBigScore", .scene = "GameScene", .prepare = LevelMode, .arrange = BigScore},
    {.name = "PuzzleMatchChallenge", .scene = "GameScene", .prepare = ChallengeMode},
    // The last ten seconds: the clock in its hurry colour.
    {.name = "PuzzleMatchChallengeHurry", .scene = "GameScene", .steps = "wait 172\n", .prepare = ChallengeMode},
    {.name = "PuzzleMatchChallengePaused", .scene = "GameScene", .steps = "wait 1\nclick GameCanvas/hud/pauseBtn\n", .prepare = ChallengeMode},
    {.name = "PuzzleMatchChallengeLeaveAsks", .scene = "GameScene", .prepare = ChallengeMode,
     .arrange = PuzzleMatchChallengeLeaveAsks, .last = "expect active GameCanvas/ConfirmPopup/Frame/confirmBtn\n"},
    {.name = "PuzzleMatchWin", .scene = "GameScene", .popup = "Popups/PuzzleMatchWinPopup", .prepare = LevelMode},
    {.name = "PuzzleMatchWinWithoutShare", .scene = "GameScene", .popup = "Popups/PuzzleMatchWinPopup", .prepare = LevelMode,
     .arrange = PuzzleMatchWonWithoutShare},
    {.name = "PuzzleMatchLose", .scene = "GameScene", .popup = "Popups/PuzzleMatchLosePopup", .prepare = LevelMode},
    // Too few coins for more moves: the message row opens in the card.
    {.name = "PuzzleMatchLoseNoCoins", .scene = "GameScene", .popup = "Popups/PuzzleMatchLosePopup",
     .steps = "setpref num_coins 0\nframes 2\n", .prepare = LevelMode,
     .last = "click PopupHostCanvas/PuzzleMatchLosePopup/Frame/buyMovesBtn\nframes 2\n"
             "expect text PopupHostCanvas/PuzzleMatchLosePopup/Frame/messageText 金币不足\n"},
    {.name = "PuzzleMatchQuit", .scene = "GameScene", .popup = "Popups/PuzzleMatchQuitPopup", .prepare = LevelMode},
    {.name = "PuzzleMatchPause", .scene = "GameScene", .steps = "wait 1\nclick GameCanvas/hud/pauseBtn\n", .prepare = LevelMode},
    {.name = "PuzzleMatchBoosterShop", .scene = "GameScene", .prepare = LevelMode, .arrange = BoosterShop},
    // Without a host that shows videos: coins only, the card closed up.
    {.name = "PuzzleMatchBoosterShopCoinsOnly", .scene = "GameScene", .prepare = LevelMode, .arrange = BoosterShopCoinsOnly},
    {.name = "FallingBlocksGameOverWithShare", .scene = "FallingBlocks", .prepare = SharingHost,
     .arrange = FallingBlocksOver},
    {.name = "TileMatch", .scene = "TileMatch"},
    {.name = "TileMatchLastStage", .scene = "TileMatch", .steps = "setpref KORV_Max_Level 99\nscene TileMatch\n"},
    {.name = "TileMatchBigBalance", .scene = "TileMatch", .steps = "setpref num_coins 2147483647\nscene TileMatch\n"},
    {.name = "TileMatchWon", .scene = "TileMatch", .arrange = TileMatchWon},
    {.name = "TileMatchLost", .scene = "TileMatch", .arrange = TileMatchLost},
    {.name = "TileMatchLeaveAsks", .scene = "TileMatch", .arrange = TileMatchLeaveAsks},
    // With a host: the revive and the share join the card's buttons, the video the tool card.
    {.name = "TileMatchLostWithRevive", .scene = "TileMatch", .prepare = SharingHost, .arrange = TileMatchLost},
    {.name = "TileMatchToolShop", .scene = "TileMatch", .steps = "click toolBtns[2]\n"},
    {.name = "TileMatchToolShopWithVideo", .scene = "TileMatch", .steps = "click toolBtns[2]\n", .prepare = SharingHost},
    {.name = "TileMatchToolsInUse", .scene = "TileMatch",
     .steps = "setpref KORV_Max_Level 20\nsetpref KORV_Tool_MoveOut 5\nsetpref KORV_Tool_Undo 999\nscene TileMatch\nwait 0.5\n"
              "click item_1_0_6\nwait 0.5\nclick item_1_2_6\nwait 0.5\nclick item_1_4_6\nwait 0.5\nclick toolBtns[0]\n"},
    {.name = "Puzzle1010", .scene = "Puzzle1010", .prepare = Puzzle1010BigNumbers},
    {.name = "Puzzle1010Revive", .scene = "Puzzle1010", .prepare = Puzzle1010BigNumbers, .arrange = Puzzle1010Revive},
    {.name = "Puzzle1010ReviveWithVideo", .scene = "Puzzle1010", .prepare = Puzzle1010BigNumbers,
     .arrange = Puzzle1010ReviveWithVideo},
    {.name = "Puzzle1010GameOver", .scene = "Puzzle1010", .arrange = Puzzle1010GameOver},
    {.name = "Puzzle1010NoFit", .scene = "Puzzle1010", .arrange = Puzzle1010NoFit},
    {.name = "Puzzle1010LeaveAsks", .scene = "Puzzle1010", .arrange = Puzzle1010LeaveAsks},
    {.name = "BrickBall", .scene = "Tamble/Scenes/WUBPlayGame"},
    {.name = "BrickBallPause", .scene = "Tamble/Scenes/WUBPlayGame", .steps = "wait 1\nclick pauseBtn\n"},
    {.name = "BrickBallLeaveQuestion", .scene = "Tamble/Scenes/WUBPlayGame", .steps = "wait 1\nclick btnHome\nwait 0.5\n"},
    // The revive is offered only where a video can be shown; without, the result comes at once.
    {.name = "BrickBallGameOver", .scene = "Tamble/Scenes/WUBPlayGame", .prepare = SharingHost, .arrange = BrickBallOver},
    {.name = "BrickBallGameOverWithoutVideos", .scene = "Tamble/Scenes/WUBPlayGame", .arrange = BrickBallOver},
    {.name = "BrickBallBigNumbers", .scene = "Tamble/Scenes/WUBPlayGame", .arrange = BrickBallBigNumbers},
    {.name = "BrickBallBigGameOver", .scene = "Tamble/Scenes/WUBPlayGame", .prepare = SharingHost,
     .arrange = BrickBallBigGameOver},
    {.name = "BrickBallResult", .scene = "Tamble/Scenes/WUBPlayGame", .arrange = BrickBallResult},
    // With a host that shows videos: the replay joins the buttons.
    {.name = "BrickBallResultWithVideos", .scene = "Tamble/Scenes/WUBPlayGame", .prepare = SharingHost,
     .arrange = BrickBallResult},
    {.name = "BrickBallBigResult", .scene = "Tamble/Scenes/WUBPlayGame", .arrange = BrickBallBigResult},
    {.name = "BrickBallRocket", .scene = "Tamble/Scenes/WUBPlayGame", .steps = "wait 1\n", .arrange = BrickBallRocket},
    // Past 3 s of the volley: the speed-up beside the return button.
    {.name = "BrickBallSpeedUp", .scene = "Tamble/Scenes/WUBPlayGame", .steps = "wait 1\n", .arrange = BrickBallLongVolley,
     .last = "wait 1\nexpect active btnSpeedUp\n"},
    {.name = "BrickBallHome", .scene = "BrickBall"},
    // A first-play tip over the board it explains, with its arrow.
    {.name = "Puzzle1010FirstTip", .scene = "Puzzle1010", .tip = "tips.puzzle_10x10"},
    {.name = "BrickBallHomeBigBalance", .scene = "BrickBall",
     .steps = "setpref num_coins 2147483647\nsetpref QAV_Gem 2147483647\nsetpref BestScore 2147483647\nscene BrickBall\n"},
    // The largest saved game the panel offers.
    {.name = "BrickBallStartPanel", .scene = "BrickBall",
     .steps = "setpref Save_Turn 1700\nsetpref Save_Score 13267800\nscene BrickBall\nwait 1\nclick playBtn\n",
     .prepare = SharingHost},
    {.name = "BrickBallShop", .scene = "BrickBall", .steps = "wait 1\nclick shopBtn\n"},
    // With a host that shows videos the closed free offers show above the packs.
    {.name = "BrickBallShopWithVideos", .scene = "BrickBall", .steps = "wait 1\nclick shopBtn\n", .prepare = SharingHost},
    {.name = "BrickBallSkins", .scene = "BrickBall", .steps = "wait 1\nclick ballBtn\n"},
    // With a host that shows videos the video skins are listed too.
    {.name = "BrickBallSkinsWithVideos", .scene = "BrickBall", .steps = "wait 1\nclick ballBtn\n", .prepare = SharingHost},
    {.name = "BrickBallBuySkin", .scene = "BrickBall",
     .steps = "setpref num_coins 5000\nscene BrickBall\nwait 1\nclick ballBtn\nwait 1\nclick panelBallLists[1]\n"},
    {.name = "BrickBallBuyCoins", .scene = "BrickBall",
     .steps = "setpref QAV_Gem 100\nscene BrickBall\nwait 1\nclick shopBtn\nwait 1\nclick coinPack[0]\n"},
    // A price not covered: the toast, while it shows, over the shop and over the skins.
    {.name = "BrickBallShopToast", .scene = "BrickBall", .steps = "wait 1\nclick shopBtn\n",
     .last = "click coinPack[2]\nwait 0.5\n"},
    {.name = "BrickBallSkinToast", .scene = "BrickBall", .steps = "wait 1\nclick ballBtn\n",
     .last = "click panelBallLists[5]\nwait 0.5\n"},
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
    AppOptions options = ScreenOptions(dir, window, screen.scene);
    Engine engine(MakeEngineConfig(options, true));
    LobbyExtensions::Instance().Clear();
    InstallGame(engine, options);
    for (const char* tip : kFirstPlayTips)
      if (!screen.tip || std::string(screen.tip) != tip) engine.prefs().SetInt(tip, 1);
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
    std::istringstream last(screen.last);
    ASSERT_EQ(runner.Run(last), 0) << out.str();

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

// The lobby lists every game by a tile of its own: a square picture sharp at the tile's size,
// never the generic play sign, and every tile opens something.
TEST(LobbyTiles, EveryGameShowsItsOwnSquarePicture) {
  TempDir dir;
  SetLogToStdout(false);
  {
    AppOptions options;
    options.dataDir = dir.path() / "data";
    Engine engine(MakeEngineConfig(options, true));
    LobbyExtensions::Instance().Clear();
    InstallGame(engine, options);
    const auto& entries = LobbyExtensions::Instance().entries();
    EXPECT_GE(entries.size(), 7u);  // box pushing, falling blocks, brick ball, 10x10, fruit, tile match, level map
    for (const LobbyGameEntry& e : entries) {
      EXPECT_TRUE(e.icon) << e.objectName << " has no picture";
      EXPECT_TRUE(e.onClick || e.inLobby) << e.objectName << " opens nothing";
      if (!e.icon) continue;
      const Vec2 size = e.icon.pixelSize();
      EXPECT_EQ(size.x, size.y) << e.objectName;
      EXPECT_GE(size.x, 150) << e.objectName;
    }
    engine.Shutdown();
  }
  LobbyExtensions::Instance().Clear();
  SetLogToStdout(true);
}

}  // namespace
}  // namespace mg::test
