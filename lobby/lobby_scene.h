#pragma once
// The lobby: the scene the program starts in. It opens the start popups of the level and
// challenge modes, shows a tile for every installed game (entering the one played inside this
// scene itself), and opens the reward popups.
#include <string>

#include "lobby/base_scene.h"

namespace mg {

class Button;
class GameObject;
class HorizontalLayoutGroup;
class Text;

class LobbyScene : public BaseScene {
 public:
  static LobbyScene* Ins;

  GameObject* avatarParent = nullptr;
  GameObject* LobbyBGCanvas = nullptr;
  Button* levelModelBtn = nullptr;
  Button* endlessModelBtn = nullptr;
  Button* pushBoxModelBtn = nullptr;
  GameObject* dyXianShiBtn = nullptr;
  GameObject* wxPiangJiaBtn = nullptr;
  GameObject* duiHuanBtnObj = nullptr;
  GameObject* gameTuiJianObj = nullptr;
  HorizontalLayoutGroup* downBarHorizontalLayoutGroup = nullptr;
  Text* coinText = nullptr;
  Text* livesText = nullptr;
  GameObject* signRewardDot = nullptr;  // on the sign-in button while today's reward waits

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  // The counters follow the stored values, whoever stored them (a script's setpref, a game that
  // wrote the preference directly), not only the coin service's own changes; the sign-in dot
  // follows the day.
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnClickLevel();
  void OnClickTimeless();
  void OnClickPushBox();
  void SetLobbyActive(bool isShow);
  void SetWxCommontActiveButton();
  void ShowMsg(const std::string& str);
  void OnSettingsButtonPressed();
  void OnDyXianShiFuButtonPressed();
  void OnClickGameTuiJianButtonPressed();
  void OnClickWxDuiHuanButtonPressed();
  void OnClickHaoPingButtonPressed();
  void OnClickSign();

 private:
  void ShowBalance(int coins);
  int shownCoins_ = -1;
  int shownLives_ = -1;
  // Opens a lobby popup with no on-opened action.
  void Open(const std::string& path);
};

}  // namespace mg
