/*
 * Shows and hides the pause panel through its object's active state and hands its buttons' work to
 * the UI manager and the event manager.
 */
#include "falling_blocks/eluosi_block_setting_panel.h"

#include <any>

#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_ui_manager.h"
#include "host_bridge/adsdk.h"
#include "runtime/game_object.h"

namespace mg {

ELuoSiBlockBasePanel* ELuoSiBlockSettingPanel::Show() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  return this;
}

void ELuoSiBlockSettingPanel::Hide() {
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void ELuoSiBlockSettingPanel::OnClickGoOn() {
  if (ELuoSiBlockUIManager* ui = ELuoSiBlockUIManager::Instance()) ui->SetClose(this);
}

// Starts the new game before closing the panel. The checks let the event go out even when there is
// no ADSDK instance or UI manager.
void ELuoSiBlockSettingPanel::OnClickReStart() {
  if (ADSDK::Ins) ADSDK::Ins->StopVideo();
  ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::ENTER_PLAY_STATE, std::any(true));
  if (ELuoSiBlockUIManager* ui = ELuoSiBlockUIManager::Instance()) ui->SetClose(this);
}

}  // namespace mg
