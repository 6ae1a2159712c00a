/*
 * Runs the lobby screen: it routes each button to a popup or to a game played in place, and keeps
 * the coin and life counters up to date. Awake publishes the instance in Ins, which the mode
 * buttons and ShowMsg go through to find an active lobby. A mode button records its choice in
 * GameData::gameModel, then needs a stored life and an existing level before StartGamePopup opens;
 * otherwise another popup tells the player why. Counter changes arrive by subscription while the
 * lobby is enabled, and Update compares stored values for the ones that bypass it.
 */
#include "lobby/lobby_scene.h"

#include "host_bridge/adsdk.h"
#include "lobby/alert_popup.h"
#include "lobby/background_music.h"
#include "lobby/coins_system.h"
#include "lobby/game_data.h"
#include "lobby/global_manager.h"
#include "lobby/level_modes.h"
#include "lobby/lobby_extensions.h"
#include "lobby/popup_host.h"
#include "lobby/rewards/sign_in_ladder.h"
#include "lobby/start_game_popup.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/layout_group.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_setters.h"
#include "runtime/ui_controls/button.h"

namespace mg {

// Set in Awake and cleared in OnDestroy, so it can still point at a disabled lobby; FindLobby
// filters that case out.
LobbyScene* LobbyScene::Ins = nullptr;

namespace {

constexpr const char* kMissingLevel = "不存在此关卡，请稍后重试。";
constexpr const char* kAllLevelsCleared = "恭喜！所有关卡都已通关，新关卡敬请期待。";

// The lobby found in the loaded scene, as the puzzle-match buttons and ShowMsg look for it.
LobbyScene* FindLobby() { return LobbyScene::Ins && LobbyScene::Ins->isActiveAndEnabled() ? LobbyScene::Ins : nullptr; }


}  // namespace

void LobbyScene::Awake() {
  Ins = this;
  if (ADSDK::Ins) ADSDK::Ins->SetIsWxCommont(false);
  ui::SetActive(duiHuanBtnObj, false);
  ui::SetActive(gameTuiJianObj, false);
  if (downBarHorizontalLayoutGroup) downBarHorizontalLayoutGroup->padding.bottom = 30;
}

void LobbyScene::Start() {
  if (levelModelBtn) levelModelBtn->onClick.AddListener([this] { OnClickLevel(); });
  if (endlessModelBtn) endlessModelBtn->onClick.AddListener([this] { OnClickTimeless(); });
  // A request left in GameData to go straight on to a game. The flag is cleared before the popup
  // opens, so one request opens one popup and the next lobby load starts normally. Without a
  // request the mode is reset, so a choice from an earlier visit does not linger.
  if (GameData::isOpenNext) {
    GameData::isOpenNext = false;
    if (GameData::gameModel == GameModel::timeLessModel) OnClickTimeless();
    else if (GameData::gameModel == GameModel::levelModel) OnClickLevel();
  } else {
    GameData::gameModel = GameModel::noneModel;
  }
  ui::SetActive(dyXianShiBtn, false);
  if (BackgroundMusic::instance) BackgroundMusic::instance->ChangeBGMAudio(0);
}

void LobbyScene::OnEnable() {
  SetWxCommontActiveButton();
  // The subscription reports later changes; the direct ShowBalance call after it fills the
  // counters at once. OnDisable has to undo the subscription, because the callback captures this.
  CoinsSystem::Instance().Subscribe([this](int coins) { ShowBalance(coins); });
  ShowBalance(CoinsSystem::Instance().coins());
}

void LobbyScene::OnDisable() { CoinsSystem::Instance().Unsubscribe(); }

void LobbyScene::OnDestroy() {
  // If a newer lobby has already put itself in Ins, destroying the old one must not wipe that
  // pointer.
  if (Ins == this) Ins = nullptr;
}

void LobbyScene::Update() {
  // The texts are rewritten only when a stored value differs from the one on screen, not on each
  // frame. Both shown values start at -1, so a first stored value of 0 still counts as a change.
  if (CoinsSystem::Instance().coins() != shownCoins_ || GlobalManager::StoredLives() != shownLives_)
    ShowBalance(CoinsSystem::Instance().coins());
  ui::SetActive(signRewardDot, SignInLadder::RewardWaits());
}

void LobbyScene::ShowBalance(int coins) {
  // Both shown values must be recorded here, since Update compares against them; a value left out
  // would make it repaint every frame.
  shownCoins_ = coins;
  shownLives_ = GlobalManager::StoredLives();
  if (coinText) coinText->text = FormatThousands(coins);
  if (livesText) livesText->text = std::to_string(shownLives_);
}

void LobbyScene::Open(const std::string& path) { OpenPopup<Popup>(path, nullptr, true); }

// Opens the level stored in next_level, or level 1 when nothing is stored. The mode is recorded
// before any check, so it stays set even when the tap ends in the lives popup or an alert.
void LobbyScene::OnClickLevel() {
  Log("关卡模式");
  GameData::gameModel = GameModel::levelModel;
  int n = PlayerPrefs::GetInt("next_level", 1, kCountRange);
  LobbyScene* lobby = FindLobby();
  if (!lobby) return;
  if (GlobalManager::StoredLives() <= 0) {
    lobby->Open("Popups/BuyLivesPopup");
    return;
  }
  // With 40 levels and next_level at 41, level 41 is absent but 40 exists, so the player is told
  // that everything is cleared. If neither n nor n - 1 exists, or n is 1 and absent, the
  // missing-level alert appears instead.
  if (LevelModes::LevelExists(n, GameModel::levelModel)) {
    lobby->OpenPopup<StartGamePopup>("Popups/StartGamePopup",
                                     [n](StartGamePopup* p) { p->LoadLevelData(n, GameModel::levelModel); }, true);
  } else if (n > 1 && LevelModes::LevelExists(n - 1, GameModel::levelModel)) {
    // The last level is behind the player: nothing is missing, the map shows what was won.
    lobby->OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup* p) {
      p->SetText(kAllLevelsCleared);
      // Without an openMap hook the alert keeps its own onClose.
      if (const auto& map = LobbyExtensions::Instance().levelGame().openMap) p->onClose = map;
    }, true);
  } else {
    lobby->OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup* p) { p->SetText(kMissingLevel); }, true);
  }
}

void LobbyScene::OnClickTimeless() {
  Log("挑战模式 3分钟内获取最高分");
  GameData::gameModel = GameModel::timeLessModel;
  LobbyScene* lobby = FindLobby();
  if (!lobby) return;
  if (GlobalManager::StoredLives() <= 0) {
    lobby->Open("Popups/BuyLivesPopup");
    return;
  }
  // The level is drawn anew on each tap, and only after the lives check; level mode follows stored
  // progress instead.
  int n = Random::Range(1, LevelModes::kChallengeLevels + 1);
  if (LevelModes::LevelExists(n, GameModel::timeLessModel)) {
    lobby->OpenPopup<StartGamePopup>("Popups/StartGamePopup",
                                     [n](StartGamePopup* p) { p->LoadLevelData(n, GameModel::timeLessModel); }, true);
  } else {
    lobby->OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup* p) { p->SetText(kMissingLevel); }, true);
  }
}

void LobbyScene::OnClickPushBox() {
  const LobbyGameEntry* entry = LobbyExtensions::Instance().inLobbyEntry();
  // Leaving here keeps the banner, the mode and the lobby's canvases as they were.
  if (!entry) {
    LogError("lobby: no game plays inside the lobby scene in this program");
    return;
  }
  if (ADSDK::Ins) ADSDK::Ins->HideBanner();
  GameData::gameModel = GameModel::tuiBoxModel;
  int lv = entry->inLobby.lastLevel();
  Log("推箱子模式" + std::to_string(lv));
  entry->inLobby.enterLevel(lv);
  SetLobbyActive(false);
}

void LobbyScene::SetLobbyActive(bool isShow) {
  GameData::gameModel = GameModel::noneModel;
  // Only the canvases and the avatar are switched, not this component's own object. The lobby
  // therefore stays active, and ShowMsg keeps working while a game covers the screen.
  if (canvas) canvas->gameObject()->SetActive(isShow);
  ui::SetActive(LobbyBGCanvas, isShow);
  ui::SetActive(avatarParent, isShow);
  if (BackgroundMusic::instance) BackgroundMusic::instance->ChangeBGMAudio(isShow ? 0 : 1);
}

// Without an ADSDK instance the button is hidden.
void LobbyScene::SetWxCommontActiveButton() { ui::SetActive(wxPiangJiaBtn, ADSDK::Ins && ADSDK::Ins->IsWxCommont()); }

// With no active lobby the message is dropped silently. The text is captured by value, so the
// callback does not depend on the caller's string.
void LobbyScene::ShowMsg(const std::string& str) {
  if (!FindLobby()) return;
  // While a game played inside the lobby scene hides the lobby's canvas, the message opens above
  // that game instead.
  CurrentPopupService()->OpenPopup<AlertPopup>("Popups/AlertPopup", [str](AlertPopup* p) { p->SetText(str); }, true);
}

void LobbyScene::OnSettingsButtonPressed() { Open("Popups/SettingsPopup"); }
void LobbyScene::OnDyXianShiFuButtonPressed() { Open("Popups/UIDYXianDingFuLi"); }
void LobbyScene::OnClickGameTuiJianButtonPressed() { Open("Popups/UIMiniGameTuiJian"); }
void LobbyScene::OnClickWxDuiHuanButtonPressed() { Open("Popups/UIWxDuiHuanMa"); }
void LobbyScene::OnClickHaoPingButtonPressed() { Open("Popups/UIWxPingJia"); }
void LobbyScene::OnClickSign() { Open("Popups/UISignPanel"); }

}  // namespace mg
