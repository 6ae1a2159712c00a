#pragma once
// How games reach the lobby without the lobby knowing them: at install time a game adds its
// entry button (a game with a scene of its own), or objects to build into the lobby scene
// (the box-pushing stage host lives there). The lobby scene builder reads these lists.
#include <functional>
#include <string>
#include <vector>

#include "runtime/render/sprite.h"

namespace mg {

class Transform;

// The lobby shows the entries as tiles of its game grid (three to a row, up to nine at every
// window shape), in the order they were added, after the box-pushing tile.
struct LobbyGameEntry {
  std::string objectName;  // the button's object name, e.g. "fallingBlocksBtn"
  std::string label;       // player-facing title, e.g. "俄罗斯方块" (best fit shrinks a long one)
  std::function<void()> onClick;
  Sprite icon;             // the tile's picture, square; none: a play sign
};

// The box-pushing game plays inside the lobby scene; the lobby's button reaches it here.
struct PushBoxLink {
  std::function<int()> lastLevel;         // LastLevel of the save model
  std::function<void(int)> enterLevel;    // PushBoxMain.Ins.EnterLevel
};

class LobbyExtensions {
 public:
  static LobbyExtensions& Instance();

  void AddGameEntry(LobbyGameEntry entry) { entries_.push_back(std::move(entry)); }
  // Called while the lobby scene is built, after the lobby's own objects; the argument is the
  // parent for the game's objects (null: roots of the lobby scene).
  void AddSceneBuilder(std::function<void(Transform* root)> builder) { builders_.push_back(std::move(builder)); }
  void SetPushBox(PushBoxLink link) { pushBox_ = std::move(link); }
  // The puzzle-match level map, where the level button leads once every level is cleared.
  void SetLevelMap(std::function<void()> open) { levelMap_ = std::move(open); }

  const std::vector<LobbyGameEntry>& entries() const { return entries_; }
  const std::vector<std::function<void(Transform*)>>& builders() const { return builders_; }
  const PushBoxLink& pushBox() const { return pushBox_; }
  const std::function<void()>& levelMap() const { return levelMap_; }
  void Clear() { *this = {}; }

 private:
  std::vector<LobbyGameEntry> entries_;
  std::vector<std::function<void(Transform*)>> builders_;
  PushBoxLink pushBox_;
  std::function<void()> levelMap_;
};

}  // namespace mg
