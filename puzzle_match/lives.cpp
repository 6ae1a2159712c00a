#include "puzzle_match/lives.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "lobby/global_manager.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg::puzzlematch {

LivesState RegenerateLives(LivesState state, int64_t now, int maxLives) {
  if (state.lives >= maxLives || state.since > now) return {state.lives, now};
  // With a maximum of 5, 2 lives, since 0 and now 4000, two periods have passed: lives become 4
  // and since becomes 3600, so the 400 seconds already waited still count.
  int64_t periods = (now - state.since) / kSecondsPerLife;
  if (periods <= 0) return state;
  // The sum is capped in 64 bits before the cast, so a very long absence cannot overflow int.
  int64_t lives = std::min<int64_t>(maxLives, state.lives + periods);
  if (lives >= maxLives) return {static_cast<int>(lives), now};
  return {static_cast<int>(lives), state.since + periods * kSecondsPerLife};
}

int SecondsToNextLife(const LivesState& state, int64_t now, int maxLives) {
  if (state.lives >= maxLives) return 0;
  int64_t left = state.since + kSecondsPerLife - now;
  return static_cast<int>(std::clamp<int64_t>(left, 0, kSecondsPerLife));
}

namespace Lives {
namespace {

// The whole text as a count of seconds, or nothing.
std::optional<int64_t> ParseSeconds(const std::string& text) {
  // stoll stops at the first character that is no digit, so "12x" leaves `used` at 2 and is
  // refused. Empty or oversized text throws and ends up as nothing too.
  try {
    size_t used = 0;
    long long seconds = std::stoll(text, &used);
    if (used == text.size()) return seconds;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// The stored time in seconds of the game's clock, from 0 to 2^40 (far past any date), so that
// now - since cannot overflow; nothing when it is absent, not a number or out of that range.
constexpr int64_t kLatestRefillTime = int64_t{1} << 40;
std::optional<int64_t> StoredSince() {
  if (!PlayerPrefs::HasKey(kRefillTimeKey)) return std::nullopt;
  std::optional<int64_t> since = ParseSeconds(PlayerPrefs::GetString(kRefillTimeKey, ""));
  if (since && *since >= 0 && *since <= kLatestRefillTime) return since;
  return std::nullopt;
}

LivesState Stored() {
  int64_t now = Now();
  LivesState state{GlobalManager::StoredLives(), now};
  if (!PlayerPrefs::HasKey(kRefillTimeKey)) return state;
  if (std::optional<int64_t> since = StoredSince()) state.since = *since;
  else LogError("puzzle_match: lives_refill_time is not a number of seconds from 0 to 2^40, the countdown starts again");
  return state;
}

void Store(const LivesState& state) {
  if (GlobalManager::StoredLives() != state.lives) PlayerPrefs::SetInt(kLivesKey, state.lives);
  // A full stock counts nothing (LoseOne starts the count afresh): its time is left as stored,
  // or it would change, and be written, every second the game runs.
  // A bad stored time is replaced at once, so it is reported once.
  if (state.lives >= GlobalManager::kMaxLives && StoredSince()) return;
  std::string since = std::to_string(state.since);
  if (PlayerPrefs::GetString(kRefillTimeKey, "") != since) PlayerPrefs::SetString(kRefillTimeKey, since);
}

}  // namespace

int64_t Now() { return Engine::Current().clock().Now().ToSeconds(); }

int Refresh() {
  LivesState state = RegenerateLives(Stored(), Now(), GlobalManager::kMaxLives);
  Store(state);
  return state.lives;
}

void LoseOne() {
  LivesState state = RegenerateLives(Stored(), Now(), GlobalManager::kMaxLives);
  // Below a full stock the running countdown is kept: losing a life 400 seconds into a period
  // leaves those 400 seconds counted.
  if (state.lives >= GlobalManager::kMaxLives) state.since = Now();
  state.lives = std::max(0, state.lives - 1);
  Store(state);
}

void GiveBack() {
  LivesState state = RegenerateLives(Stored(), Now(), GlobalManager::kMaxLives);
  state.lives = std::min(GlobalManager::kMaxLives, state.lives + 1);
  if (state.lives >= GlobalManager::kMaxLives) state.since = Now();
  Store(state);
}

int SecondsToNext() {
  // Computed on a local copy without Store, so asking for the countdown changes no preference.
  LivesState state = RegenerateLives(Stored(), Now(), GlobalManager::kMaxLives);
  return SecondsToNextLife(state, Now(), GlobalManager::kMaxLives);
}

std::string FormatCountdown(int seconds) {
  seconds = std::max(0, seconds);
  char buffer[16];
  // Minutes are not split into hours: 754 gives "12:34" and 3600 gives "60:00".
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
  return buffer;
}

}  // namespace Lives
}  // namespace mg::puzzlematch
