#pragma once
// The game-over panel: final score and high score, "!新纪录!" or "游戏结束", and a coin reward
// drawn and credited once each time the panel is shown.
#include <string>
#include <vector>

#include "falling_blocks/eluosi_block_base_panel.h"
#include "runtime/game_object.h"
#include "runtime/object.h"

namespace mg {

class Text;

class ELuoSiBlockGameOverPanel : public ELuoSiBlockBasePanel {
 public:
  Ref<Text> currentScoreText;
  Ref<Text> highestScoreText;
  Ref<Text> goldText;
  Ref<Text> titleText;
  Ref<GameObject> shareButton;

  ELuoSiBlockGameOverPanel() { Init(); }

  void Awake() override { Init(); }

  ELuoSiBlockBasePanel* Show() override;
  void UpdatePanelInfo(const std::vector<int>& record) override;
  void Init() override { panelType = 3; }
  void Hide() override;
  void Destroy() override {}
  void SetClose() {}

  void OnClickReStart();
  // Starts a video share through the host bridge with the two outcome handlers below.
  void OnClickShare();
  void OnShareSuccess();
  void OnShareFail(const std::string& message);

  // The game that ended with `record` set the high score: it scored, and its score is the best.
  static bool IsNewRecord(const std::vector<int>& record);
  // The reward for a game that ended with `record`: 100 for a new record, else 300, plus 30..99.
  static int DrawReward(const std::vector<int>& record);

 private:
  bool mAwaitingReward = false;  // the next record answers this showing's own request
};

}  // namespace mg
