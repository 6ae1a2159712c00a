/*
 * Holds the running score, tells listeners when it changes and raises the stored best with it.
 */
#include "fruit_merge/score_manager.h"

#include "runtime/engine.h"

namespace mg::PEVRA_BigWatermelon {

int ScoreManager::ValueChanged::AddListener(std::function<void(int)> fn) {
  int id = nextId++;
  listeners.emplace(id, std::move(fn));
  return id;
}

void ScoreManager::ValueChanged::Invoke(int value) const {
  // A listener may remove itself; walk a copy.
  auto copy = listeners;
  for (auto& [id, fn] : copy)
    if (fn) fn(value);
}

void ScoreManager::SetScore(int value) {
  if (value != m_Score) {
    m_Score = value;
    // Listeners run before the best is stored, so MaxScore() still gives the old best inside them.
    OnValueChanged.Invoke(value);
  }
  if (MaxScore() < m_Score) SetMaxScore(m_Score);
}

int ScoreManager::MaxScore() const { return PlayerPrefs::GetInt(kMaxScoreKey, 0, kCountRange); }

void ScoreManager::SetMaxScore(int value) { PlayerPrefs::SetInt(kMaxScoreKey, value); }

// Needed because the stored best rises during play: with a best of 100 and a score of 120,
// MaxScore() is already 120 at the end, and only the noted 100 shows the record.
void ScoreManager::BeginGame() { m_BestBefore = MaxScore(); }

void ScoreManager::ResumeGame(int score, int bestBefore) {
  SetScore(score);
  m_BestBefore = bestBefore;
}

void ScoreManager::Destroy() {
  OnValueChanged.listeners.clear();
  m_Score = 0;
}

}  // namespace mg::PEVRA_BigWatermelon
