#pragma once
// Decides which falling-blocks panel is shown (through the panel stack), passes the score
// record to the panels, runs the tab bar that resumes or restarts play, and shows the
// speed-up tooltip. Lives on the scene object tagged "View".
#include <vector>

#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/object.h"

namespace mg {

class ELuoSiBlockBasePanel;

class ELuoSiBlockView : public Component {
 public:
  // Tab indices of TabbarOnTab.
  static constexpr int kTabContinue = -1;
  static constexpr int kTabRestart = 0;

  Ref<ELuoSiBlockBasePanel> scoreInfopanel;       // the play panel
  std::vector<Ref<ELuoSiBlockBasePanel>> panels;  // 0: setting (pause) panel, 1: game-over panel
  Ref<GameObject> updateRoolTip;
  Ref<ELuoSiBlockBasePanel> mCurrentPanel;
  bool mIsGameOver = false;

  void PauseGame();
  void GameOver();
  void UpdateScoreInfo(const std::vector<int>& record);
  void UpdatePanelInfo(int position, const std::vector<int>& record);
  void ShowUpdateRoolTip();
  static void HidePanel(ELuoSiBlockBasePanel* panel);
  void TabbarOnTab(int index);

 private:
  ELuoSiBlockBasePanel* PanelAt(int position) const;
};

}  // namespace mg
