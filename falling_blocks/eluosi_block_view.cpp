/*
 * Turns game states into panels on the shared stack, and tab choices back into play. PauseGame and
 * GameOver show a panel and remember it in mCurrentPanel; TabbarOnTab closes the top panel and
 * fires ENTER_PLAY_STATE, whose bool asks for a new game. A missing panel or manager skips only
 * the step that needs it.
 */
#include "falling_blocks/eluosi_block_view.h"

#include <any>

#include "falling_blocks/eluosi_block_audio_manager.h"
#include "falling_blocks/eluosi_block_base_panel.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_game_manager.h"
#include "falling_blocks/eluosi_block_ui_manager.h"
#include "runtime/log.h"

namespace mg {
namespace {
void PlayCursor() {
  if (ELuoSiBlockAudioManager* audio = ELuoSiBlockAudioManager::Instance()) audio->PlayCursor();
}
}  // namespace

ELuoSiBlockBasePanel* ELuoSiBlockView::PanelAt(int position) const {
  if (position < 0 || position >= static_cast<int>(panels.size())) return nullptr;
  return panels[static_cast<size_t>(position)].Get();
}

void ELuoSiBlockView::PauseGame() {
  ELuoSiBlockUIManager* ui = ELuoSiBlockUIManager::Instance();
  ELuoSiBlockBasePanel* panel = PanelAt(0);
  if (ui && panel) ui->ShowOne(panel);
  mCurrentPanel = panel;
  PlayCursor();
}

void ELuoSiBlockView::GameOver() {
  mIsGameOver = true;
  ELuoSiBlockUIManager* ui = ELuoSiBlockUIManager::Instance();
  ELuoSiBlockBasePanel* panel = PanelAt(1);
  if (ui && panel) ui->ShowOne(panel);
  mCurrentPanel = panel;
}

void ELuoSiBlockView::UpdateScoreInfo(const std::vector<int>& record) {
  if (ELuoSiBlockBasePanel* play = scoreInfopanel.Get()) play->UpdatePanelInfo(record);
  if (ELuoSiBlockBasePanel* gameOver = PanelAt(1)) gameOver->UpdatePanelInfo(record);
}

void ELuoSiBlockView::UpdatePanelInfo(int position, const std::vector<int>& record) {
  ELuoSiBlockBasePanel* panel = PanelAt(position);
  // Moves mCurrentPanel without showing anything; a position out of range makes it null, and the
  // next tab then closes no panel.
  mCurrentPanel = panel;
  if (panel) panel->UpdatePanelInfo(record);
}

void ELuoSiBlockView::ShowUpdateRoolTip() {
  // A tip still on screen is left alone, so a second call does not lengthen its time.
  GameObject* tip = updateRoolTip.Get();
  if (tip && !tip->activeSelf()) tip->SetActive(true);
}

void ELuoSiBlockView::HidePanel(ELuoSiBlockBasePanel* panel) {
  if (!panel) return;
  if (ELuoSiBlockUIManager* ui = ELuoSiBlockUIManager::Instance()) ui->SetClose(panel);
}

void ELuoSiBlockView::TabbarOnTab(int index) {
  // The remembered panel only decides whether to close: SetClose pops whichever panel is on top.
  HidePanel(mCurrentPanel.Get());
  if (index == kTabContinue) {
    // Continue serves both cards: after GameOver the flag is true and a new game starts, after a
    // pause it is false and play resumes. It is cleared before the event, so the next Continue
    // resumes.
    bool newGame = mIsGameOver;
    mIsGameOver = false;
    ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::ENTER_PLAY_STATE, std::any(newGame));
  } else if (index == kTabRestart) {
    if (ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance()) gm->ResetSpeed();
    ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::ENTER_PLAY_STATE, std::any(true));
  }
  PlayCursor();
}

}  // namespace mg
