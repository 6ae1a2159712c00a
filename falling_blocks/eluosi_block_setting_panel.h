#pragma once
// The pause panel: go on, start again, or back to the lobby. It stays on the panel stack,
// hidden, when another panel is shown over it.
#include "falling_blocks/eluosi_block_base_panel.h"

namespace mg {

class ELuoSiBlockSettingPanel : public ELuoSiBlockBasePanel {
 public:
  ELuoSiBlockSettingPanel() { Init(); }

  void Awake() override { Init(); }

  ELuoSiBlockBasePanel* Show() override;
  void Init() override {
    panelType = 1;
    stack = true;
  }
  void Hide() override;
  void Destroy() override {}
  void SetClose() {}

  // Closes the top panel; play resumes only through ENTER_PLAY_STATE (the tab bar).
  void OnClickGoOn();
  void OnClickReStart();
};

}  // namespace mg
