/*
 * Fills the start card for one level and starts that level from the play button. LoadLevelData
 * must run before the button is used, because it stores the level and model that
 * OnPlayButtonPressed hands to LevelModes::Play.
 */
#include "lobby/start_game_popup.h"

#include "lobby/level_modes.h"
#include "lobby/lobby_extensions.h"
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
  // Tested left to right, so the value is read as a string only once it is known to be one;
  // anything else gives an empty line.
  if (!json || !json->is_object() || !json->contains("description") || !(*json)["description"].is_string()) return {};
  return (*json)["description"].get<std::string>();
}

}  // namespace

void StartGamePopup::LoadLevelData(int levelNum, GameModel model) {
  levelNum_ = levelNum;
  model_ = model;
  std::string number = std::to_string(levelNum);
  if (descriptionText) descriptionText->text = Description(LevelModes::LevelResource(levelNum, model));
  int litStars;
  // The challenge card lights all three stars whatever is stored. An ordinary level blanks the
  // score, so a card filled again keeps no old one.
  if (model == GameModel::timeLessModel) {
    if (titleText) titleText->text = "挑战关卡";
    litStars = 3;
    if (scoreText) scoreText->text = "最高分 " + std::to_string(PlayerPrefs::GetInt(LevelModes::kChallengeBestKey, 0, kCountRange));
  } else {
    if (titleText) titleText->text = "关卡 " + number;
    litStars = LevelModes::StoredStars(levelNum);
    if (scoreText) scoreText->text = "";
  }
  for (int i = 0; i < 3; ++i)
    if (stars[i]) stars[i]->SetActive(i < litStars);
  // Runs last, so the level game's hook finds the texts and stars already set and may change them.
  if (const auto& fill = LobbyExtensions::Instance().levelGame().fillStartPopup) fill(*this, levelNum, model);
}

void StartGamePopup::OnPlayButtonPressed() {
  // The card closes itself only when Play answers false.
  if (!LevelModes::Play(levelNum_, model_)) Close();
}

}  // namespace mg
