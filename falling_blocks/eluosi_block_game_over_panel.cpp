/*
 * Shows the result of a game and pays its coins by a round trip over the event bus. Show requests
 * the score record, and UpdatePanelInfo receives it, fills in the texts and pays. Because the bus
 * delivers synchronously, mAwaitingReward is raised just for the length of that request, so a
 * record arriving at another time refreshes the texts without paying. The buttons start a new game
 * or share a video through the host bridge.
 */
#include "falling_blocks/eluosi_block_game_over_panel.h"

#include <any>

#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_ui_manager.h"
#include "host_bridge/adsdk.h"
#include "lobby/game_rewards.h"
#include "runtime/engine.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_setters.h"

namespace mg {
ELuoSiBlockBasePanel* ELuoSiBlockGameOverPanel::Show() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // Without a host that can share, the button would do nothing visible.
  if (GameObject* share = shareButton.Get()) share->SetActive(ADSDK::Ins && ADSDK::Ins->IsShareAvailable());
  if (ADSDK::Ins) ADSDK::Ins->StopVideo();
  mAwaitingReward = true;
  ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::GET_SCORE_INFO, std::any(panelType));
  // Lowered even if no record came, so no payment stays pending for a later update.
  mAwaitingReward = false;
  return this;
}

// The model raises the high score together with the score, so a record shows up as two equal
// numbers: {500, 500} is one, {500, 300} and {0, 0} are not.
bool ELuoSiBlockGameOverPanel::IsNewRecord(const std::vector<int>& record) {
  // A game without a single point beats nothing, even when no record was set before it.
  return record.size() >= 2 && record[1] > 0 && record[0] == record[1];
}

int ELuoSiBlockGameOverPanel::DrawReward(const std::vector<int>& record) {
  return rewards::Draw(IsNewRecord(record) ? rewards::kFallingBlocks.record : rewards::kFallingBlocks.loss);
}

void ELuoSiBlockGameOverPanel::UpdatePanelInfo(const std::vector<int>& record) {
  if (record.size() < 2) return;
  ui::SetText(highestScoreText, std::to_string(record[0]));
  ui::SetText(currentScoreText, std::to_string(record[1]));
  ui::SetText(titleText, IsNewRecord(record) ? "!新纪录!" : "游戏结束");
  if (!mAwaitingReward) return;
  // Lowered before paying, so a second record within the same request cannot pay again.
  mAwaitingReward = false;
  int reward = rewards::Pay(DrawReward(record));
  // Shows the amount Pay returned, not the amount drawn.
  ui::SetText(goldText, std::to_string(reward));
}

void ELuoSiBlockGameOverPanel::Hide() {
  // Emptied so that the next showing does not open with the figures of an earlier game.
  for (const Ref<Text>* text : {&currentScoreText, &highestScoreText, &goldText, &titleText}) ui::SetText(*text, "");
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void ELuoSiBlockGameOverPanel::OnClickReStart() {
  // Closed before the event, whose listeners run inside the call and start the new game.
  if (ELuoSiBlockUIManager* ui = ELuoSiBlockUIManager::Instance()) ui->SetClose(this);
  ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::ENTER_PLAY_STATE, std::any(true));
}

void ELuoSiBlockGameOverPanel::OnClickShare() {
  if (!ADSDK::Ins) return;
  // The outcome can arrive after the panel is gone, so the callbacks hold a Ref and check it
  // instead of capturing a bare pointer.
  Ref<ELuoSiBlockGameOverPanel> self(this);
  ADSDK::Ins->ShareVideo(
      [self] {
        if (ELuoSiBlockGameOverPanel* panel = self.Get()) panel->OnShareSuccess();
      },
      [self](const std::string& message) {
        if (ELuoSiBlockGameOverPanel* panel = self.Get()) panel->OnShareFail(message);
      });
}

void ELuoSiBlockGameOverPanel::OnShareSuccess() {
  rewards::Pay(rewards::kShareReward);
  // Takes the button away for the rest of this showing; Show decides about it afresh.
  if (GameObject* share = shareButton.Get()) share->SetActive(false);
  ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::SHOW_HINT, std::any(std::string("分享成功，奖励已发放。")));
}

void ELuoSiBlockGameOverPanel::OnShareFail(const std::string& message) {
  ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::SHOW_HINT, std::any(message));
}

}  // namespace mg
