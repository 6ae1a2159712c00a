#pragma once
// The game's frame: one instance for the whole process that creates the managers when a game
// scene wakes, steps them once per frame and judges the game over. A scene reload destroys
// the managers with the old scene and makes new ones; the instance itself stays.
#include <memory>

#include "fruit_merge/audio_manager.h"
#include "fruit_merge/effect_manager.h"
#include "fruit_merge/fruit_guide.h"
#include "fruit_merge/fruit_manager.h"
#include "fruit_merge/line_manager.h"
#include "fruit_merge/score_manager.h"
#include "fruit_merge/ui_manager.h"
#include "runtime/transform.h"

namespace mg::PEVRA_BigWatermelon {

class GameManager : public IManager {
 public:
  static GameManager& Instance();

  void Awake(Component* mono);
  void Start();
  // manager[0]: this game manager (unused; the frame owns the other managers).
  void Init(Transform* worldTrans, Transform* uiTrans, const std::vector<Needed>& manager) override;
  void Update() override;
  void Destroy() override;

  bool GameOverWarning() const { return m_IsGameOverWarning; }
  bool GameOver() const { return m_IsGameOVer; }
  Component* mono() const { return m_Mono.Get(); }
  // By id, so it still answers while the driver is being destroyed.
  bool IsDrivenBy(const Component* c) const { return c && m_Mono.Id() == c->GetId(); }
  float overTimer() const { return m_OverTimer; }
  float warningTimer() const { return m_WarningTimer; }

  FruitManager* fruitManager() const { return m_FruitManager.get(); }
  LineManager* lineManager() const { return m_LineManager.get(); }
  EffectManager* effectManager() const { return m_EffectManager.get(); }
  AudioManager* audioManager() const { return m_AudioManager.get(); }
  ScoreManager* scoreManager() const { return m_ScoreManager.get(); }
  UIManager* uiManager() const { return m_UIManager.get(); }
  FruitGuide* fruitGuide() const { return m_FruitGuide.get(); }

  bool IsGameOverWarning() const;
  bool IsJudgeGameOver() const;

  // The run is kept once the box has settled after a drop or a merge (every fruit at rest
  // for a moment, or this long after the change at the latest), so a kill loses at most the
  // last moments, and the store is not written on every physics step.
  static constexpr float kKeepAtRestFor = 0.2f;
  static constexpr float kKeepAfterAtMost = 2.0f;
  // Slower than this (world units per second) a fruit counts as at rest.
  static constexpr float kRestSpeed = 0.1f;
  // Stores the run as it stands now: a game under way in a live scene (something dropped,
  // not over, not given up), else nothing. Leaving for the lobby calls it.
  void KeepRun();
  // A new game is asked for: the kept run is dropped and nothing more is kept until then.
  void AbandonRun();

 private:
  GameManager() = default;
  void FindGameObjectInScene();
  void UpdateJudgeGaveOverAndWarning();
  void OnGameOver();
  // Both line tests in one walk over the fruits in play (children of the spawn point, active,
  // with their collider on): the frame asks both every frame.
  struct LineTest {
    bool warning = false;
    bool over = false;
  };
  LineTest TestLine() const;
  void ResumeKeptRun();
  void UpdateKeepRun();
  bool BoxAtRest();

  std::unique_ptr<FruitManager> m_FruitManager;
  std::unique_ptr<LineManager> m_LineManager;
  std::unique_ptr<EffectManager> m_EffectManager;
  std::unique_ptr<AudioManager> m_AudioManager;
  std::unique_ptr<ScoreManager> m_ScoreManager;
  std::unique_ptr<UIManager> m_UIManager;
  std::unique_ptr<FruitGuide> m_FruitGuide;
  Ref<Transform> m_WorldTrans;
  Ref<Transform> m_UITrans;
  Ref<Transform> m_Warningline;
  Ref<Transform> m_SpawnFruitPosTrans;
  bool m_IsGameOverWarning = false;
  bool m_IsGameOVer = false;
  float m_OverTimer = 0;
  float m_WarningTimer = 0;
  bool m_RunUnkept = false;  // the box changed since the run was last kept
  float m_UnkeptTimer = 0;
  float m_RestTimer = 0;
  bool m_RunAbandoned = false;
  Ref<Component> m_Mono;
};

}  // namespace mg::PEVRA_BigWatermelon
