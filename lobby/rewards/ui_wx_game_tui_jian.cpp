/*
 * Asks the host bridge to open the mini-program whose id OnClickNavigateToMini is given; without a
 * bridge the press is logged and nothing else happens.
 */
#include "lobby/rewards/ui_wx_game_tui_jian.h"

#include "host_bridge/adsdk.h"
#include "runtime/log.h"
#include "runtime/ui_controls/button.h"

namespace mg {

void UIWxGameTuiJian::Start() {
  Popup::Start();
  if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseButtonPressed(); });
}

void UIWxGameTuiJian::OnClickNavigateToMini(const std::string& appid) {
  if (!ADSDK::Ins) {
    LogError("rewards: no host bridge to open mini-program " + appid);
    return;
  }
  ADSDK::Ins->NavigateToMiniProgramOption(appid);
}

void UIWxGameTuiJian::OnCloseButtonPressed() { Close(); }

}  // namespace mg
