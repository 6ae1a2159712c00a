#pragma once
// How games reach the lobby without the lobby knowing them: at install time each game adds its
// entry (a tile of the lobby's game grid) and perhaps objects to build into the lobby scene (a
// game played inside that scene puts its stage host there); the game behind the level and
// challenge modes says how one of their levels is started. The lobby scene builder and the
// lobby read these lists; docs/adding-a-game.md shows a game's side.
#include <functional>
#include <string>
#include <vector>

#include "lobby/game_data.h"
#include "runtime/render/sprite.h"

namespace mg {

class StartGamePopup;
class Transform;

// A game played inside the lobby scene: a press on its tile hides the lobby (the stage host
// shows it again) and enters the game at the level lastLevel() names.
struct InLobbyGame {
  std::function<int()> lastLevel;
  std::function<void(int)> enterLevel;
  explicit operator bool() const { return lastLevel && enterLevel; }
};

// The lobby shows the entries as tiles of its game grid (three to a row, up to nine at every
// window shape), in the order they were added.
struct LobbyGameEntry {
  std::string objectName;  // the button's object name, e.g. "fallingBlocksBtn"
  std::string label;       // player-facing title, e.g. "俄罗斯方块" (best fit shrinks a long one)
  std::function<void()> onClick;  // what a press opens; unused for a game inside the lobby scene
  Sprite icon;                    // the tile's picture, square; none: a play sign
  InLobbyGame inLobby;            // set for a game that lives inside the lobby scene
  std::string subtitle;           // a smaller line under the title: what the tile opens, when the title alone does not say
};

// The game behind the level and challenge modes (lobby/level_modes.h).
struct LevelGame {
  std::string name;  // player-facing, shown over the two mode buttons with the lives they use
  std::function<void()> startSelectedLevel;  // starts the level the play button recorded
  std::function<void()> openMap;             // the level map, where the level button leads once every level is won
  // Fills the start popup's extras area once its level is known.
  std::function<void(StartGamePopup&, int level, GameModel model)> fillStartPopup;
};

class LobbyExtensions {
 public:
  static LobbyExtensions& Instance();

  // The lobby's lists live for the whole process while games may be installed again (tests
  // make one engine after another): an entry whose object name is taken already is not added.
  bool AddGameEntry(LobbyGameEntry entry);
  // Called while the lobby scene is built, after the lobby's own objects; the argument is the
  // parent for the game's objects (null: roots of the lobby scene).
  void AddSceneBuilder(std::function<void(Transform* root)> builder) { builders_.push_back(std::move(builder)); }
  void SetLevelGame(LevelGame game) { levelGame_ = std::move(game); }

  const std::vector<LobbyGameEntry>& entries() const { return entries_; }
  bool HasEntry(const std::string& objectName) const;
  // The first entry that plays inside the lobby scene, or null.
  const LobbyGameEntry* inLobbyEntry() const;
  const std::vector<std::function<void(Transform*)>>& builders() const { return builders_; }
  const LevelGame& levelGame() const { return levelGame_; }
  void Clear() { *this = {}; }

 private:
  std::vector<LobbyGameEntry> entries_;
  std::vector<std::function<void(Transform*)>> builders_;
  LevelGame levelGame_;
};

}  // namespace mg
