#pragma once
// The game's fixed paths and its stored values. Every stored value is an integer preference; a
// flag reads as set only when it is 1. The coin balance is the collection's shared one.
#include <string>
#include <vector>

#include "runtime/math.h"

namespace mg::brickball {

namespace Data {
inline constexpr const char* path_sound = "Sounds/";
inline constexpr const char* scene_play = "Tamble/Scenes/WUBPlayGame";
// The game's own home screen; its lobby button leads back to the collection.
inline constexpr const char* scene_home = "BrickBall";
// The effect volume: "sound_enabled" read as a number (0 when missing), kept within 0..1.
float VolumeEffect();
// A volley launches its balls one after another at this interval.
inline constexpr float kLaunchInterval = 0.035f;
// A resumed game fires one ball per turn, so a saved turn is bounded by what a volley can launch
// in reasonable time: 1,700 balls already take a minute (1,700 x 0.035 s) before the last one
// leaves. No played game gets near it; a stored turn beyond it is a damaged save.
inline constexpr int kMaxSavedTurn = 1700;
}  // namespace Data

namespace GameData {
int BestScore();
void SetBestScore(int v);
int BestTurn();
void SetBestTurn(int v);
int Save_Turn();
void SetSave_Turn(int v);
int Save_Score();
void SetSave_Score(int v);
// The saved game as a pair. A pair no game can leave (a turn outside 0..kMaxSavedTurn, a score
// below 0 or above what that many turns can earn) is refused whole: logged, both stored as 0,
// and read as {0, 0}, so a damaged score never outlives its turn.
struct SavedGame {
  int turn = 0;
  int score = 0;
};
SavedGame ReadSavedGame();
// Through the lobby's coin service, so that every coin label of the collection follows.
int Coin();
void SetCoin(int v);
// Adds to the balance (a negative amount spends), without wrapping past the int range.
void AddCoin(int amount);
int Gem();
void SetGem(int v);
void AddGem(int amount);
int SelectBallNum();
void SetSelectBallNum(int v);
bool HapticOff();
void SetHapticOff(bool off);
// Adds the game's statistics (kept by the play state) to the stored totals.
void SaveData();
}  // namespace GameData

namespace Utility {
// "{0:n0}": 1234 -> "1,234".
std::string ChangeThousandsSeparator(int n);
// "#29d2af", "0x29d2af" or with alpha "29d2af80"; malformed text gives white.
Color HexToColor(std::string hex);
// Returns the entries in a uniformly random order; the input is emptied.
template <class T>
std::vector<T> ShuffleList(std::vector<T>& list);
int RandomIndex(int count);
}  // namespace Utility

// prefix + text ("x" + count, "+" + bonus) for the game's labels.
std::string Prefixed(const char* prefix, const std::string& text);

template <class T>
std::vector<T> Utility::ShuffleList(std::vector<T>& list) {
  std::vector<T> out;
  out.reserve(list.size());
  while (!list.empty()) {
    int i = RandomIndex(static_cast<int>(list.size()));
    out.push_back(std::move(list[static_cast<size_t>(i)]));
    list.erase(list.begin() + i);
  }
  return out;
}

}  // namespace mg::brickball
