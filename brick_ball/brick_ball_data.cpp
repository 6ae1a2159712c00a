/*
 * Reads and writes the game's progress as integer preferences, and sends coins to the collection's
 * shared coin service instead. Statistic and gem sums are formed in 64 bits and clamped before
 * they are stored, so a huge total sticks at the limit and does not wrap. A game's counters flow
 * from the PlayManager through SaveData into the stored totals, while ReadSavedGame checks the
 * resume pair before handing it out. Small text and colour helpers follow.
 */
#include "brick_ball/brick_ball_data.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "brick_ball/brick_ball_rules.h"
#include "brick_ball/play_manager.h"
#include "lobby/coins_system.h"
#include "lobby/sound_settings.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace mg::brickball {

float Data::VolumeEffect() { return SoundSettings::EffectVolume(); }

namespace {

int Get(const char* key) { return PlayerPrefs::GetInt(key, 0); }
// The records and the gem balance a player sees: counts, never negative (kCountRange).
int GetCount(const char* key) { return PlayerPrefs::GetInt(key, 0, kCountRange); }
void Set(const char* key, int v) { PlayerPrefs::SetInt(key, v); }
// A zero skips the write. The sum stops at either int limit: INT_MAX plus 5 stays INT_MAX.
void Add(const char* key, int v) {
  if (v == 0) return;
  long long sum = static_cast<long long>(Get(key)) + v;
  Set(key, static_cast<int>(std::clamp(sum, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX))));
}

}  // namespace

int GameData::BestScore() { return GetCount("BestScore"); }
void GameData::SetBestScore(int v) { Set("BestScore", v); }
int GameData::BestTurn() { return GetCount("BestTurn"); }
void GameData::SetBestTurn(int v) { Set("BestTurn", v); }
int GameData::Save_Turn() { return Get("Save_Turn"); }
void GameData::SetSave_Turn(int v) { Set("Save_Turn", v); }
int GameData::Save_Score() { return Get("Save_Score"); }
void GameData::SetSave_Score(int v) { Set("Save_Score", v); }
GameData::SavedGame GameData::ReadSavedGame() {
  SavedGame saved{Save_Turn(), Save_Score()};
  if (rules::SavedGameValid(saved.turn, saved.score, Data::kMaxSavedTurn)) return saved;
  LogError("GameData: 存档回合 " + std::to_string(saved.turn) + " 与分数 " + std::to_string(saved.score) +
           " 无效，已清除");
  SetSave_Turn(0);
  SetSave_Score(0);
  return {};
}

int GameData::Gem() { return GetCount("QAV_Gem"); }
void GameData::SetGem(int v) { Set("QAV_Gem", v); }
int GameData::SelectBallNum() { return Get("QAV_SelectBallNum"); }
void GameData::SetSelectBallNum(int v) { Set("QAV_SelectBallNum", v); }
bool GameData::HapticOff() { return Get("WUB_HapticOff") == 1; }
void GameData::SetHapticOff(bool off) { Set("WUB_HapticOff", off ? 1 : 0); }

int GameData::Coin() { return CoinsSystem::Instance().coins(); }

void GameData::SetCoin(int v) {
  CoinsSystem& coins = CoinsSystem::Instance();
  // The balance is read once, before both tests, so at most one of them acts: going from 100 to 70
  // spends 30, and an equal value moves nothing.
  int now = coins.coins();
  if (v > now) coins.BuyCoins(v - now);
  if (v < now) coins.SpendCoins(now - v);
  if (PlayManager::Exists()) PlayManager::Instance()->RefreshCoins();
}

void GameData::AddCoin(int amount) {
  // Negating INT_MIN would overflow, so that one amount spends INT_MAX.
  if (amount >= 0)
    CoinsSystem::Instance().BuyCoins(amount);
  else
    CoinsSystem::Instance().SpendCoins(amount == INT_MIN ? INT_MAX : -amount);
  // Setting the balance to itself trades no coins; the call is here for the label refresh at the
  // end of SetCoin.
  SetCoin(Coin());
}

// A loss larger than the balance stops at 0: 30 gems and an amount of -50 leave 0.
void GameData::AddGem(int amount) {
  long long sum = static_cast<long long>(std::max(Gem(), 0)) + amount;
  SetGem(static_cast<int>(std::clamp(sum, 0LL, static_cast<long long>(INT_MAX))));
}

// Does nothing without a PlayManager. The counters are not reset here, so a second call for the
// same game would add them again.
void GameData::SaveData() {
  PlayManager* state = PlayManager::Instance();
  if (!state) return;
  Add("CountPlay", state->countPlay);
  Add("CountBreakBricks", state->countBreakeBrick);
  Add("CountAllClear", state->countAllClear);
  Add("CountLuckyBonus", state->countLuckyBonus);
  Add("CountHighestCombo", state->countHighestCombo);
}

std::string Utility::ChangeThousandsSeparator(int n) { return FormatThousands(n); }

Color Utility::HexToColor(std::string hex) {
  for (const char* prefix : {"0x", "#"}) {
    size_t at;
    while ((at = hex.find(prefix)) != std::string::npos) hex.erase(at, std::string(prefix).size());
  }
  // Both characters are tested first, because std::stoi throws on text without a digit and accepts
  // a sign or leading space.
  auto pair = [&hex](size_t i, int& out) {
    if (i + 2 > hex.size() || !std::isxdigit(static_cast<unsigned char>(hex[i])) ||
        !std::isxdigit(static_cast<unsigned char>(hex[i + 1])))
      return false;
    out = std::stoi(hex.substr(i, 2), nullptr, 16);
    return true;
  };
  int r = 0, g = 0, b = 0, a = 255;
  // Alpha stays 255 for six digits. "29d2af80" reads as 41, 210, 175 and 128, an alpha of about
  // 0.5.
  if ((hex.size() != 6 && hex.size() != 8) || !pair(0, r) || !pair(2, g) || !pair(4, b) ||
      (hex.size() == 8 && !pair(6, a))) {
    LogError("HexToColor: 无效的颜色 " + hex);
    return Color::White();
  }
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

int Utility::RandomIndex(int count) { return Random::Range(0, count); }

std::string Prefixed(const char* prefix, const std::string& text) {
  std::string out(prefix);
  out.append(text);
  return out;
}

}  // namespace mg::brickball
