#pragma once
// Spawns the fruit waiting at the top, lets the player aim it sideways and drop it, and merges
// two touching fruits of a kind into one of the next kind.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fruit_merge/fruit.h"
#include "fruit_merge/fruit_run_store.h"
#include "fruit_merge/game_config.h"
#include "runtime/math.h"
#include "runtime/object.h"
#include "runtime/render/camera.h"
#include "runtime/transform.h"


namespace mg::PEVRA_BigWatermelon {

class AudioManager;
class EffectManager;
class ScoreManager;

class FruitManager : public IManager {
 public:
  // A merged fruit's picture grows from this share of its size to the full size.
  static constexpr float kPopStartScale = 0.6f;
  static constexpr float kPopDuration = 0.2f;
  // The most a dropped fruit spins, in degrees per second either way.
  static constexpr float kDropSpin = 40;
  // Equal fruits whose circles are this close (world units) merge as if they touched: held off
  // by their neighbours, a pair can come to rest a hair apart, look touching and report no
  // contact.
  static constexpr float kMergeReach = 0.01f;

  // manager: the component that runs the timed sequences, the EffectManager, the AudioManager
  // and the ScoreManager, in that order.
  void Init(Transform* worldTrans, Transform* uiTrans, const std::vector<Needed>& manager) override;
  void Update() override { UpdateFruitOperation(); }
  void Destroy() override;
  void OnGameOver();

  void UpdateFruitOperation();
  Fruit* SpawnFruit(FruitSeriesType fruitSeriesType, Vec3 pos, Transform* parent);
  Fruit* SpawnFruit(FruitSeriesType fruitSeriesType, Vec3 pos, Transform* parent, bool isCompound);
  Vec3 ClampFruitPos(Vec3 pos);
  void OnCompoundAction(const Collision2D& col, Fruit* toColFruit);

  Fruit* CurFruit() const { return m_CurFruit.Get(); }
  // The kind of the fruit after the waiting one: each kind is drawn one drop ahead, so the
  // player sees it coming. Empty until the first fruit has come.
  bool hasNextKind() const { return m_HasNextKind; }
  FruitSeriesType NextKind() const { return m_NextKind; }
  // The largest kind this game has made so far (spawned or merged).
  FruitSeriesType LargestKind() const { return m_LargestKind; }
  bool isFalled() const { return m_IsFalled; }
  // Fruits dropped this game: none yet, and there is no run to lose.
  int dropCount() const { return m_DropCount; }
  bool isCanSpawn() const { return m_IsCanSpawn; }
  float leftLimit() const { return m_FruitXLeftLimitValue; }
  float rightLimit() const { return m_FruitXRightLimitValue; }
  Transform* spawnPoint() const { return m_SpawnFruitPosTrans.Get(); }
  size_t prefabCount() const { return m_FuritPrefabList.size(); }
  // The aim follows one pointer, the first one down, from its press to its release; other
  // fingers meanwhile neither move nor drop the fruit. What that pointer did this frame:
  enum class AimPhase { None, Down, Held, Up };
  AimPhase aimPhase() const { return m_AimPhase; }
  // The press under way began on a button: it belongs to the button, not to the aim.
  bool pressOnUi() const { return m_PressOnUi; }
  // The box as it stands, for keeping the run: the fruits in play, the fruit to come and the
  // one after it, the drops and the largest kind (score and best are the score keeper's).
  void CaptureRun(FruitRun& run);
  // Puts a kept run's fruits back, at rest (moved apart where they lay pressed into one
  // another), and lines up its next fruits; right after Init.
  void ResumeRun(const FruitRun& run);
  // True once after a drop or a merge: the box changed and is worth keeping once it settles.
  bool TakeRunChanged() { return std::exchange(m_RunChanged, false); }
  // Every fruit this manager made that still exists, oldest first; valid for the frame. The
  // per-frame line tests walk this instead of looking the fruits up among the objects.
  const std::vector<Fruit*>& LiveFruits();

 private:
  void LoadFruitsPrefab();
  Routine SpawnRandomFruit(Vec3 pos, Ref<Transform> parent);
  void StartSpawn();
  void UpdateCurFuritPos(Vec2 pointer);
  void TrackAimPointer();
  void Release();
  void CompoundHandle(const Collision2D& col, Fruit* toColFruit, Fruit* other);
  // Merges the pairs of equal fruits in play that rest within kMergeReach of each other.
  void MergeNearPairs();
  // A fruit in play as the near-pair check sees it: what decides whether it has a near pair.
  struct NearCandidate {
    size_t order;  // in LiveFruits
    Fruit* fruit;
    FruitSeriesType kind;
    Vec2 at;
    float radius;
    float left;
    bool operator==(const NearCandidate&) const = default;
  };
  static void PopIn(Fruit* fruit);

  std::vector<std::string> m_FuritPrefabList;  // template paths, index = kind
  Ref<Transform> m_SpawnFruitPosTrans;
  Ref<Transform> m_MainCameraTrans;
  Ref<Camera> m_MainCamera;
  EffectManager* m_EffectManager = nullptr;
  AudioManager* m_AudioManager = nullptr;
  ScoreManager* m_ScoreManager = nullptr;
  Ref<Fruit> m_CurFruit;
  std::vector<Ref<Fruit>> m_Fruits;
  std::vector<Fruit*> m_LiveFruits;
  // Kept between frames so that the check allocates nothing once the box has filled.
  std::vector<NearCandidate> m_NearCandidates;
  std::vector<std::pair<const NearCandidate*, const NearCandidate*>> m_NearPairs;
  // The fruits in play as the last check that found no pair saw them: while every one of them
  // lies where it lay (the pile at rest), the check would find the same nothing again.
  std::vector<NearCandidate> m_QuietCandidates;
  float m_FruitXLeftLimitValue = 0;
  float m_FruitXRightLimitValue = 0;
  bool m_HasNextKind = false;
  FruitSeriesType m_NextKind = FruitSeriesType::Mangosteen;
  FruitSeriesType m_LargestKind = FruitSeriesType::Mangosteen;
  // The kind after the next, when a resumed run had drawn it already.
  std::optional<FruitSeriesType> m_PresetNext;
  bool m_IsFalled = false;
  int m_DropCount = 0;
  bool m_RunChanged = false;
  bool m_IsCanSpawn = false;
  // A press that began on a button belongs to the button: it neither aims nor drops.
  bool m_PressOnUi = false;
  static constexpr int kNoPointer = -1000;
  int m_AimPointer = kNoPointer;
  Vec2 m_AimPosition;
  AimPhase m_AimPhase = AimPhase::None;
  Ref<Component> m_Mono;
};

}  // namespace mg::PEVRA_BigWatermelon
