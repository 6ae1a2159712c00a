#pragma once
// The running score and the stored best. The best is written as soon as the score passes it,
// so it survives leaving the game before it ends.
#include <functional>
#include <map>

#include "fruit_merge/game_config.h"

namespace mg::PEVRA_BigWatermelon {

class ScoreManager : public IManager {
 public:
  static constexpr const char* kMaxScoreKey = "PEVRA_BIG_WATERMENT.MaxScore";

  void Init(Transform*, Transform*, const std::vector<Needed>&) override {}
  void Destroy() override;

  int Score() const { return m_Score; }
  void SetScore(int value);
  int MaxScore() const;
  void SetMaxScore(int value);
  // A game begins: the best so far is noted, to tell a new record at its end.
  void BeginGame();
  // A kept game goes on: its score, and the best it started with.
  void ResumeGame(int score, int bestBefore);
  int BestBefore() const { return m_BestBefore; }
  // This game beat the best it started with (a game of 0 points never does).
  bool IsNewRecord() const { return m_Score > 0 && m_Score > m_BestBefore; }

  // A multicast callback: listeners are kept by the id AddListener returns.
  struct ValueChanged {
    int AddListener(std::function<void(int)> fn);
    void RemoveListener(int id) { listeners.erase(id); }
    void Invoke(int value) const;
    std::map<int, std::function<void(int)>> listeners;
    int nextId = 1;
  };
  ValueChanged OnValueChanged;

 private:
  int m_Score = 0;
  int m_BestBefore = 0;
};

}  // namespace mg::PEVRA_BigWatermelon
