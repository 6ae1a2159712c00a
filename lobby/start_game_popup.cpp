/*
 * Fills a level's start card and launches the level. LoadLevelData remembers the level and mode
 * and sets the texts and stars from the level file and stored preferences. OnPlayButtonPressed
 * then hands both on, the number through PlayerPrefs and the mode through GameData, before it
 * loads the game scene. LoadLevelData has to run first, or level 0 and noneModel are passed on.
 */
#include "lobby/start_game_popup.h"

#include <algorithm>

#include "host_bridge/adsdk.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/json_util.h"
#include "runtime/log.h"
#include "runtime/ui/text.h"

namespace mg {
namespace {

// A level file may carry a line for the card; anything else about it belongs to the kit's game.
std::string Description(const std::string& resource) {
  auto text = Resources::LoadText(resource);
  if (!text) return {};
  auto json = ParseJson(*text);
  // Unparsable text, a non-object or a description that is not a string all give an empty line.
  if (!json || !json->is_object() || !json->contains("description") || !(*json)["description"].is_string()) return {};
  return (*json)["description"].get<std::string>();
}

}  // namespace

void StartGamePopup::LoadLevelData(int levelNum, GameModel model) {
  levelNum_ = levelNum;
  model_ = model;
  std::string number = std::to_string(levelNum);
  int litStars;
  if (model == GameModel::timeLessModel) {
    if (descriptionText) descriptionText->text = Description("Levels/timeLessModel_" + number);
    if (titleText) titleText->text = "挑战关卡";
    litStars = 3;
    if (scoreText) scoreText->text = "最高分 " + std::to_string(PlayerPrefs::GetInt("timeLessModel_MaxScore", 0));
  } else {
    if (descriptionText) descriptionText->text = Description("Levels/" + number);
    if (titleText) titleText->text = "关卡 " + number;
    int stored = PlayerPrefs::GetInt("level_stars_" + number, 0);
    // The card has three stars, so a stored 5 lights 3 and a stored -1 lights none. The odd value
    // is logged but not rewritten.
    litStars = std::clamp(stored, 0, 3);
    if (litStars != stored)
      LogError("lobby: level_stars_" + number + " holds " + std::to_string(stored) + ", read as " + std::to_string(litStars));
    if (scoreText) scoreText->text = "";
  }
  for (int i = 0; i < 3; ++i)
    if (stars[i]) stars[i]->SetActive(i < litStars);
}

void StartGamePopup::OnPlayButtonPressed() {
  PlayerPrefs::SetInt("selected_level", levelNum_);
  GameData::gameModel = model_;
  // The selection is already stored by now, even if the scene is absent and the card just closes.
  if (!Engine::Current().HasScene(kGameSceneName)) {
    LogError("lobby: the puzzle-match game scene is not part of this program");
    Close();
    return;
  }
  // A transition of the kit's scenes hides the banner.
  if (ADSDK::Ins) ADSDK::Ins->HideBanner();
  SceneManager::LoadScene(kGameSceneName);
}

}  // namespace mg
