#pragma once
// Lives of the level mode: one comes back every 30 minutes up to the maximum. The time the
// next life started counting is kept in the preference "lives_refill_time" (seconds of the
// game's clock), so the countdown goes on across restarts.
#include <cstdint>
#include <string>

namespace mg::puzzlematch {

inline constexpr int kSecondsPerLife = 30 * 60;
inline constexpr const char* kLivesKey = "num_lives";
inline constexpr const char* kRefillTimeKey = "lives_refill_time";

struct LivesState {
  int lives = 0;
  int64_t since = 0;  // when the life now counting started
};

// The state at `now`: whole periods since `since` give a life each, up to maxLives; a full
// stock restarts the count at now. A clock set back restarts the count rather than waiting.
LivesState RegenerateLives(LivesState state, int64_t now, int maxLives);
// Seconds until the next life; 0 when the stock is full.
int SecondsToNextLife(const LivesState& state, int64_t now, int maxLives);

namespace Lives {
int64_t Now();
// Applies regeneration to the stored lives and returns them.
int Refresh();
// One life less (a level under way); a full stock starts its countdown now.
void LoseOne();
// The life of a won level comes back, up to the maximum.
void GiveBack();
int SecondsToNext();
// "12:34" for a countdown.
std::string FormatCountdown(int seconds);
}  // namespace Lives

}  // namespace mg::puzzlematch
