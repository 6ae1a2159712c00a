#pragma once
// The play panel: score, high score, rows and level, the pause button, the touch controls for
// the falling shape, and the way back to the lobby. The score counts up to a new value.
#include <vector>

#include "falling_blocks/eluosi_block_base_panel.h"
#include "runtime/object.h"

namespace mg {

class Button;
class Text;

class ELuoSiBlockPlayPanel : public ELuoSiBlockBasePanel {
 public:
  static constexpr float kCountUpSeconds = 0.4f;

  Ref<Text> currentScoreText;
  Ref<Text> highestScoreText;
  Ref<Text> rowText;
  Ref<Text> levelText;
  Ref<Button> pauseButton;
  Ref<Button> leftButton;
  Ref<Button> rightButton;
  Ref<Button> upButton;
  Ref<Button> downButton;
  Ref<Button> rocketButton;
  Ref<Button> holdButton;  // puts the falling shape aside; dimmed while the hold is refused
  Ref<Button> lobbyButton;  // back to the lobby
  int mOldScore = 0;

  void Awake() override;
  void Update() override;

  ELuoSiBlockBasePanel* Show() override { return InitShow(); }
  ELuoSiBlockBasePanel* InitShow();
  void UpdatePanelInfo(const std::vector<int>& record) override;
  void Init() override;
  void Hide() override;
  void Destroy() override {}
};

}  // namespace mg
