/*
 * Runs the level map: it scrolls the path, shows lives and coins, and opens the start popup for a
 * level or a challenge. Drags reach Scroll through MapScroller, and each Scroll ends in
 * ShowVisibleLevels, which decides what can be pressed. Both kinds of play go through
 * OpenStartPopup, which checks lives before the level file. The widget pointers are filled in from
 * outside, so most methods test them for null first.
 */
#include "puzzle_match/level_scene.h"

#include <algorithm>

#include "lobby/background_music.h"
#include "lobby/coins_system.h"
#include "lobby/game_data.h"
#include "lobby/global_manager.h"
#include "lobby/start_game_popup.h"
#include "lobby/alert_popup.h"
#include "lobby/file_utils.h"
#include "puzzle_match/level_data.h"
#include "puzzle_match/level_progress.h"
#include "puzzle_match/lives.h"
#include "puzzle_match/scene_transitions.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"

namespace mg::puzzlematch {

LevelScene* LevelScene::Ins = nullptr;

void LevelScene::Awake() { Ins = this; }

void LevelScene::OnDestroy() {
  // Cleared only while it still points here, so a scene that woke later keeps its own pointer.
  if (Ins == this) Ins = nullptr;
}

void LevelScene::Start() {
  GameData::gameModel = GameModel::levelModel;
  if (BackgroundMusic::instance) BackgroundMusic::instance->ChangeBGMAudio(std::string(kLevelSceneName));
  Canvas::RefreshAll();
  ScrollTo(NextLevel());
  RefreshLives();
}

void LevelScene::OnEnable() {
  // The callback holds this scene's pointer, so OnDisable has to unsubscribe it.
  CoinsSystem::Instance().Subscribe([this](int coins) {
    if (coinText) coinText->text = FormatThousands(coins);
    RefreshLives();
  });
  if (coinText) coinText->text = FormatThousands(CoinsSystem::Instance().coins());
}

void LevelScene::OnDisable() { CoinsSystem::Instance().Unsubscribe(); }

void LevelScene::Update() {
  // A changed viewport size moves the scroll limits; Scroll(0) clamps again and updates the
  // buttons. The starting size of -1 by -1 forces this once.
  if (viewport && viewport->size() != lastViewport_) Scroll(0);
  // Unscaled time keeps the countdown running when game time is slowed or stopped.
  refreshIn_ -= Time::unscaledDeltaTime();
  if (refreshIn_ <= 0) RefreshLives();
}

void LevelScene::RefreshLives() {
  refreshIn_ = 0.5f;
  int lives = Lives::Refresh();
  if (livesText) livesText->text = std::to_string(lives);
  if (!livesTimerText) return;
  if (lives >= GlobalManager::kMaxLives) {
    livesTimerText->text = "已满";
  } else {
    livesTimerText->text = Lives::FormatCountdown(Lives::SecondsToNext());
  }
}

void LevelScene::OnClickLevelButton(int level) {
  if (!IsUnlocked(level)) {
    OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup* p) { p->SetText("请先通过前面的关卡。"); }, true);
    return;
  }
  OpenStartPopup(level, GameModel::levelModel);
}

// The upper bound is exclusive, hence the + 1 to include the last challenge.
void LevelScene::OnClickChallenge() { OpenStartPopup(Random::Range(1, kChallengeLevels + 1), GameModel::timeLessModel); }

void LevelScene::OpenStartPopup(int number, GameModel model) {
  GameData::gameModel = model;
  if (Lives::Refresh() <= 0) {
    OpenPopup<Popup>("Popups/BuyLivesPopup", nullptr, true);
    return;
  }
  if (!FileUtils::FileExists(LevelResource(number, model == GameModel::timeLessModel))) {
    OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup* p) { p->SetText(kMissingLevelText); }, true);
    return;
  }
  OpenPopup<StartGamePopup>("Popups/StartGamePopup", [number, model](StartGamePopup* p) { p->LoadLevelData(number, model); }, true);
}

void LevelScene::OnBackButtonPressed() {
  GameData::gameModel = GameModel::noneModel;
  GoToScene(kLobbySceneName);
}

// Level 1 is at 220 and level 10 at 2290.
float LevelScene::NodeY(int level) { return kPathBottom + kNodeSpacing * static_cast<float>(level - 1); }

float LevelScene::scrollY() const { return content ? content->anchoredPosition().y : 0; }

void LevelScene::Scroll(float dy) {
  if (!content || !viewport) return;
  // The content's y runs from this negative limit up to 0. A viewport of 1500 over content of
  // 14050 gives -12550; the min keeps the limit from rising above 0, which std::clamp needs.
  float lowest = std::min(0.0f, viewport->size().y - content->size().y);
  Vec2 p = content->anchoredPosition();
  p.y = std::clamp(p.y + dy, lowest, 0.0f);
  content->SetAnchoredPosition(p);
  ShowVisibleLevels();
}

void LevelScene::ShowVisibleLevels() {
  if (!viewport) return;
  // The viewport clips the path; a level wholly outside it is switched off, so only what can
  // be seen can be pressed (and a dump lists what the player sees).
  Rect view = viewport->WorldRect();
  lastViewport_ = viewport->size();
  for (Button* btn : levelBtns) {
    Rect r = static_cast<RectTransform*>(btn->transform())->WorldRect();
    bool seen = r.y < view.y + view.height && r.y + r.height > view.y && r.x < view.x + view.width && r.x + r.width > view.x;
    btn->gameObject()->SetActive(seen);
    // A node mostly under a bar is drawn but taken by the bar; it answers once its centre is in.
    btn->interactable = view.Contains(r.Center());
  }
}

// Starting from y 0 turns the relative Scroll into an absolute one. In a viewport of 1500, level
// 10 gives 750 - 2290 = -1540, while level 1 gives 530, which is clamped to 0.
void LevelScene::ScrollTo(int level) {
  if (!content || !viewport) return;
  Vec2 p = content->anchoredPosition();
  p.y = 0;
  content->SetAnchoredPosition(p);
  Scroll(viewport->size().y / 2 - NodeY(level));
}

void MapScroller::OnDrag(PointerEventData& e) {
  if (!scene) return;
  float scale = scene->canvas ? scene->canvas->scaleFactor() : 1.0f;
  // Converts the drag to canvas units: at scale 0.5, 10 pixels move the path 20. The floor
  // prevents division by zero.
  scene->Scroll(e.delta.y / std::max(0.01f, scale));
}

}  // namespace mg::puzzlematch
