#include "fruit_merge/fruit_manager.h"

#include <algorithm>

#include "fruit_merge/audio_manager.h"
#include "fruit_merge/effect_manager.h"
#include "fruit_merge/fruit_merge_scene.h"
#include "fruit_merge/game_manager.h"
#include "fruit_merge/fruit_templates.h"
#include "fruit_merge/score_manager.h"
#include "fruit_merge/tools.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/event_system.h"
#include "runtime/input/input.h"
#include "runtime/log.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/collision2d.h"
#include "runtime/physics/rigidbody2d.h"
#include "runtime/render/camera.h"
#include "runtime/transform.h"
#include "runtime/tween/transform_tweens.h"

namespace mg::PEVRA_BigWatermelon {

void FruitManager::Init(Transform* worldTrans, Transform*, const std::vector<Needed>& manager) {
  m_FuritPrefabList.clear();
  m_Fruits.clear();
  LoadFruitsPrefab();
  if (worldTrans) {
    m_SpawnFruitPosTrans = worldTrans->Find(GameObjectPathInSceneDefine::SPAWN_FRUIT_POS_TRANS_PATH);
    Transform* cam = worldTrans->Find(GameObjectPathInSceneDefine::Main_Camera_TRANS_PATH);
    m_MainCameraTrans = cam;
    m_MainCamera = cam ? cam->GetComponent<Camera>() : nullptr;
  }
  Transform* spawn = m_SpawnFruitPosTrans.Get();
  if (!spawn) LogError("FruitManager/Init()/SpawnFruitPos is missing");
  Vec2i screen = Engine::Current().screenSize();
  // The screen's edges, kept to the box's sides.
  m_FruitXLeftLimitValue = FruitMergeLayout::BoxEdge(Tools::ScreenPosToWorldPos(spawn, m_MainCamera.Get(), {0, 0}).x);
  m_FruitXRightLimitValue =
      FruitMergeLayout::BoxEdge(Tools::ScreenPosToWorldPos(spawn, m_MainCamera.Get(), {static_cast<float>(screen.x), 0}).x);
  m_Mono = manager.size() > 0 ? manager[0].component : nullptr;
  m_EffectManager = manager.size() > 1 ? dynamic_cast<EffectManager*>(manager[1].manager) : nullptr;
  m_AudioManager = manager.size() > 2 ? dynamic_cast<AudioManager*>(manager[2].manager) : nullptr;
  m_ScoreManager = manager.size() > 3 ? dynamic_cast<ScoreManager*>(manager[3].manager) : nullptr;
  m_CurFruit.Reset();
  m_IsFalled = false;
  m_IsCanSpawn = false;
  m_PressOnUi = false;
  m_AimPointer = kNoPointer;
  m_AimPhase = AimPhase::None;
  m_HasNextKind = false;
  m_PresetNext.reset();
  m_LargestKind = FruitSeriesType::Mangosteen;
  m_DropCount = 0;
  m_RunChanged = false;
  StartSpawn();
}

void FruitManager::LoadFruitsPrefab() {
  for (int kind = 0; kind < kFruitKindCount; ++kind) {
    std::string path = std::string(ResPathDefine::FRUITS_PREFAB_BASE_PATH) + FruitSeriesName(static_cast<FruitSeriesType>(kind));
    if (!Resources::Exists(path)) {
      LogError("FruitManager/LoadFruitsPrefab()/fruit is null, path =  " + path);
      continue;
    }
    m_FuritPrefabList.push_back(path);
  }
}

void FruitManager::StartSpawn() {
  Component* mono = m_Mono.Get();
  Transform* spawn = m_SpawnFruitPosTrans.Get();
  if (!mono || !spawn) return;
  mono->StartCoroutine(SpawnRandomFruit(spawn->position(), spawn));
}

Routine FruitManager::SpawnRandomFruit(Vec3 pos, Ref<Transform> parent) {
  m_IsCanSpawn = false;
  co_await WaitForSeconds{GameConfig::FRUIT_SPAWN_INTERVAL_TIME};
  if (GameManager::Instance().GameOver()) co_return;
  // Only the three smallest kinds come directly, one drop ahead: the first fruit draws its own
  // kind and the next one's.
  auto draw = [] { return static_cast<FruitSeriesType>(Random::Range(0, 3)); };
  FruitSeriesType kind = m_HasNextKind ? m_NextKind : draw();
  m_NextKind = m_PresetNext ? *m_PresetNext : draw();
  m_PresetNext.reset();
  m_HasNextKind = true;
  m_CurFruit = SpawnFruit(kind, pos, parent.Get());
  m_IsFalled = false;
  m_IsCanSpawn = true;
}

Fruit* FruitManager::SpawnFruit(FruitSeriesType fruitSeriesType, Vec3 pos, Transform* parent) {
  if (m_AudioManager) m_AudioManager->PlaySpawnSound();
  return SpawnFruit(fruitSeriesType, pos, parent, false);
}

Fruit* FruitManager::SpawnFruit(FruitSeriesType fruitSeriesType, Vec3 pos, Transform* parent, bool isCompound) {
  auto index = static_cast<size_t>(fruitSeriesType);
  if (index >= m_FuritPrefabList.size()) {
    LogError(std::string("FruitManager/SpawnFruit()/no template for ") + FruitSeriesName(fruitSeriesType));
    return nullptr;
  }
  Engine::BuildScope scope;  // the Fruit is in place before the new object's components wake
  GameObject* obj = Resources::Instantiate(m_FuritPrefabList[index], parent);
  if (!obj) return nullptr;
  auto* fruit = obj->AddComponent<Fruit>();
  fruit->Init(fruitSeriesType, [this](const Collision2D& col, Fruit* f) { OnCompoundAction(col, f); });
  if (isCompound) fruit->EnableFruit();
  m_Fruits.push_back(fruit);
  m_LargestKind = std::max(m_LargestKind, fruitSeriesType);
  obj->transform()->SetPosition({pos.x, pos.y, 0});
  obj->transform()->SetLocalScale(obj->transform()->localScale() * GameConfig::FRUIT_SCALE);
  return fruit;
}

const std::vector<Fruit*>& FruitManager::LiveFruits() {
  m_LiveFruits.clear();
  size_t kept = 0;
  for (const Ref<Fruit>& ref : m_Fruits) {
    Fruit* fruit = ref.Get();
    if (!fruit) continue;
    m_Fruits[kept++] = ref;
    m_LiveFruits.push_back(fruit);
  }
  m_Fruits.resize(kept);
  return m_LiveFruits;
}

void FruitManager::TrackAimPointer() {
  m_AimPhase = AimPhase::None;
  for (int i = 0; i < Input::pressCount(); ++i) {
    Touch press = Input::GetPress(i);
    if (m_AimPointer == kNoPointer && press.phase == TouchPhase::Began) {
      m_AimPointer = press.fingerId;
      m_AimPosition = press.position;
      m_AimPhase = AimPhase::Down;
      EventSystem* events = EventSystem::current();
      m_PressOnUi = events && events->IsPointerOverGameObject(press.fingerId);
      return;
    }
    if (press.fingerId != m_AimPointer) continue;
    m_AimPosition = press.position;
    // A press taken back (the window lost focus) lets go of the fruit where it is.
    bool ended = press.phase == TouchPhase::Ended || press.phase == TouchPhase::Canceled;
    m_AimPhase = ended ? AimPhase::Up : AimPhase::Held;
    if (ended) m_AimPointer = kNoPointer;
    return;
  }
  // The aiming pointer is gone without a release this frame (its press was dropped): no aim.
  if (m_AimPointer != kNoPointer) {
    m_AimPointer = kNoPointer;
    m_AimPhase = AimPhase::Up;
  }
}

void FruitManager::UpdateFruitOperation() {
  MergeNearPairs();
  TrackAimPointer();
  if (m_AimPhase == AimPhase::Held && !m_PressOnUi) UpdateCurFuritPos(m_AimPosition);
  if (m_AimPhase != AimPhase::Up) return;
  bool onUi = m_PressOnUi;
  m_PressOnUi = false;
  if (!onUi) Release();
}

void FruitManager::Release() {
  // A release while the dropped fruit falls changes nothing and orders no second fruit.
  if (m_IsFalled) return;
  m_IsFalled = true;
  if (Fruit* fruit = CurFruit()) {
    ++m_DropCount;
    m_RunChanged = true;
    fruit->EnableFruit();
    if (m_AudioManager) m_AudioManager->PlayDropSound();
    // A slight spin, as from a hand: dropped straight onto one another, round fruits would
    // otherwise balance in a tower that no real pile keeps.
    if (Rigidbody2D* rb = fruit->rigidbody2D()) rb->SetAngularVelocity(Random::Range(-kDropSpin, kDropSpin));
  }
  if (m_IsCanSpawn) StartSpawn();
}

void FruitManager::UpdateCurFuritPos(Vec2 pointer) {
  Fruit* fruit = CurFruit();
  if (!fruit || m_IsFalled) return;
  Vec3 target = Tools::ScreenPosToWorldPos(fruit->transform(), m_MainCamera.Get(), pointer);
  fruit->transform()->SetPosition(ClampFruitPos(target));
}

Vec3 FruitManager::ClampFruitPos(Vec3 pos) {
  Fruit* fruit = CurFruit();
  if (!fruit) return pos;
  float r = fruit->GetRadius();
  if (m_FruitXLeftLimitValue > pos.x - r) pos.x = m_FruitXLeftLimitValue + r;
  if (m_FruitXRightLimitValue < pos.x + r) pos.x = m_FruitXRightLimitValue - r;
  pos.y = fruit->transform()->position().y;
  return pos;
}

void FruitManager::OnCompoundAction(const Collision2D& col, Fruit* toColFruit) {
  if (!toColFruit || !col.gameObject || GameManager::Instance().GameOver()) return;
  Fruit* other = Fruit::Of(col.gameObject);
  if (!other || other == toColFruit) return;
  // A fruit takes part in one merge at most; one merged earlier in this step is on its way out.
  if (toColFruit->isCompounded() || other->isCompounded()) return;
  Vec3 mine = toColFruit->transform()->position();
  Vec3 theirs = other->transform()->position();
  // The higher fruit handles the pair, on equal heights the one further right.
  bool handle = theirs.y < mine.y || (theirs.y == mine.y && theirs.x < mine.x);
  if (theirs.y == mine.y && theirs.x == mine.x) {
    // Neither side handles two fruits at one point when they first touch, and the solver
    // cannot push such a pair apart: from the next step on the later-made fruit handles it,
    // so equal fruits never rest touching.
    if (toColFruit->retryCompound() && other->retryCompound()) {
      handle = toColFruit->circleCollider2D()->serial() > other->circleCollider2D()->serial();
    } else {
      toColFruit->MarkRetryCompound();
      other->MarkRetryCompound();
    }
  }
  if (handle) CompoundHandle(col, toColFruit, other);
}

void FruitManager::MergeNearPairs() {
  auto inPlay = [](Fruit* f) {
    Rigidbody2D* rb = f->rigidbody2D();
    CircleCollider2D* c = f->circleCollider2D();
    return !f->isCompounded() && f->FruitType() != FruitSeriesType::BigWatermelon && f->gameObject()->activeSelf() && rb &&
           rb->bodyType() == RigidbodyType2D::Dynamic && c && c->enabled();
  };
  std::vector<NearCandidate>& fruits = m_NearCandidates;
  fruits.clear();
  for (Fruit* f : LiveFruits()) {
    if (!inPlay(f)) continue;
    Vec2 at = f->transform()->position().xy();
    float radius = f->GetRadius() * f->transform()->lossyScale().x;
    fruits.push_back({fruits.size(), f, f->FruitType(), at, radius, at.x - radius});
  }
  // The answer depends on nothing but these: the same fruits in the same places find no pair.
  if (fruits == m_QuietCandidates) return;
  m_QuietCandidates = fruits;
  // Every pair of a full box is too many to measure each frame: sorted by kind and left edge,
  // a fruit need only be held against those of its kind whose left edge is within its reach
  // (twice over, so that rounding never ends the sweep early).
  std::sort(fruits.begin(), fruits.end(), [](const NearCandidate& a, const NearCandidate& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.left < b.left;
  });
  auto& near = m_NearPairs;
  near.clear();
  for (size_t k = 0; k < fruits.size(); ++k) {
    const NearCandidate& a = fruits[k];
    for (size_t m = k + 1; m < fruits.size(); ++m) {
      const NearCandidate& b = fruits[m];
      if (b.kind != a.kind || b.left > a.at.x + a.radius + 2 * kMergeReach) break;
      if ((a.at - b.at).Length() <= a.radius + b.radius + kMergeReach)
        near.emplace_back(a.order < b.order ? &a : &b, a.order < b.order ? &b : &a);
    }
  }
  if (!near.empty()) m_QuietCandidates.clear();
  // In the order of the fruits, so that of three in a row the same two merge on every run.
  std::sort(near.begin(), near.end(), [](const auto& x, const auto& y) {
    return x.first->order != y.first->order ? x.first->order < y.first->order : x.second->order < y.second->order;
  });
  for (auto [first, second] : near) {
    Fruit* a = first->fruit;
    Fruit* b = second->fruit;
    if (a->isCompounded() || b->isCompounded()) continue;
    Vec2 pa = first->at, pb = second->at;
    // The same side handles the pair as on a contact: the higher one, else the one further right.
    bool aHandles = pb.y < pa.y || (pb.y == pa.y && pb.x < pa.x);
    CompoundHandle(Collision2D{}, aHandles ? a : b, aHandles ? b : a);
  }
}

// The new fruit's picture swells out of the pair it replaces, rather than appearing at once.
void FruitManager::PopIn(Fruit* fruit) {
  Transform* picture = fruit->transform()->Find(kFruitPictureName);
  if (!picture) return;
  picture->SetLocalScale(Vec3{1, 1, 1} * kPopStartScale);
  DOScale(picture, 1.0f, kPopDuration).SetEase(Ease::OutBack);
}

void FruitManager::CompoundHandle(const Collision2D& col, Fruit* toColFruit, Fruit* other) {
  FruitSeriesType kind = toColFruit->FruitType();
  Log(std::string("合成 ") + FruitSeriesName(kind) + " ============");
  Vec2 p = (toColFruit->transform()->position().xy() + other->transform()->position().xy()) * 0.5f;
  if (col.contactCount() > 0) p = col.GetContact(0).point;
  // Both leave the merge chain at once: later contacts of this step skip them.
  toColFruit->MarkCompounded();
  other->MarkCompounded();
  m_RunChanged = true;
  float spin = toColFruit->rigidbody2D() ? toColFruit->rigidbody2D()->angularVelocity() : 0;
  auto next = static_cast<FruitSeriesType>(static_cast<int>(kind) + 1);
  Fruit* merged = SpawnFruit(next, {p.x, p.y, 0}, m_SpawnFruitPosTrans.Get(), true);
  if (merged && merged->rigidbody2D()) merged->rigidbody2D()->SetAngularVelocity(spin);
  if (merged) PopIn(merged);
  // Out of the world now, not at the end of the frame: a second fixed step in this frame would
  // otherwise push the new fruit against the two it replaces.
  for (Fruit* gone : {other, toColFruit}) {
    gone->gameObject()->SetActive(false);
    mg::Destroy(gone->gameObject());
  }
  if (m_EffectManager) {
    Color32 color = ToColor32(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f), 1);
    m_EffectManager->ShowEffect(color, {p.x, p.y, 0});
  }
  if (m_AudioManager) m_AudioManager->PlayBombSound();
  if (m_ScoreManager) m_ScoreManager->SetScore(m_ScoreManager->Score() + static_cast<int>(kind) * GameConfig::COMPOUND_FRUIT_BASE_SCORE);
}

void FruitManager::CaptureRun(FruitRun& run) {
  Fruit* waiting = m_IsFalled ? nullptr : CurFruit();
  run.fruits.clear();
  for (Fruit* f : LiveFruits()) {
    Rigidbody2D* rb = f->rigidbody2D();
    CircleCollider2D* c = f->circleCollider2D();
    if (f == waiting || f->isCompounded() || !f->gameObject()->activeSelf() || !rb ||
        rb->bodyType() != RigidbodyType2D::Dynamic || !c || !c->enabled())
      continue;
    Transform* t = f->transform();
    run.fruits.push_back({f->FruitType(), t->position().xy(), t->rotation()});
  }
  // Waiting at the top, or (in the pause after a drop) about to come with the one after it not
  // drawn yet.
  run.top = waiting ? waiting->FruitType() : m_NextKind;
  run.next = waiting ? std::optional(m_NextKind) : m_PresetNext;
  run.drops = m_DropCount;
  run.largest = m_LargestKind;
}

namespace {

// Moves overlapping circles apart and into the box, a few rounds at most. A pile kept in
// mid-motion may hold fruits pressed into one another; left to the solver they would stay
// sunk into each other for seconds (it corrects a little per step) or, pressed deep, be
// pushed apart hard.
void SeparateInBox(std::vector<Vec2>& at, const std::vector<float>& radius) {
  constexpr int kRounds = 40;
  constexpr float kSlop = 0.02f;  // a settled pile's own give: left alone
  const float wall = FruitMergeLayout::kHalfWidth;
  auto intoBox = [&](size_t i) {
    at[i].x = std::clamp(at[i].x, -wall + radius[i], wall - radius[i]);
    at[i].y = std::max(at[i].y, FruitMergeLayout::groundY + radius[i]);
  };
  for (size_t i = 0; i < at.size(); ++i) intoBox(i);
  for (int round = 0; round < kRounds; ++round) {
    bool moved = false;
    for (size_t i = 0; i < at.size(); ++i) {
      for (size_t j = i + 1; j < at.size(); ++j) {
        Vec2 d = at[j] - at[i];
        float dist = d.Length();
        float overlap = radius[i] + radius[j] - dist;
        if (overlap <= kSlop) continue;
        // Two on one spot: the later one goes up, where there is always room.
        Vec2 dir = dist > 1e-4f ? d * (1 / dist) : Vec2{0, 1};
        at[i] = at[i] - dir * (overlap / 2);
        at[j] = at[j] + dir * (overlap / 2);
        intoBox(i);
        intoBox(j);
        moved = true;
      }
    }
    if (!moved) break;
  }
}

}  // namespace

void FruitManager::ResumeRun(const FruitRun& run) {
  Transform* spawn = m_SpawnFruitPosTrans.Get();
  if (!spawn) return;
  std::vector<Fruit*> placed;
  std::vector<Vec2> at;
  std::vector<float> radius;
  for (const FruitRun::Piece& piece : run.fruits) {
    Fruit* f = SpawnFruit(piece.kind, {piece.at.x, piece.at.y, 0}, spawn, false);
    if (!f) continue;
    f->transform()->SetRotation(piece.angle);
    placed.push_back(f);
    at.push_back(piece.at);
    radius.push_back(f->GetRadius() * f->transform()->lossyScale().x);
  }
  SeparateInBox(at, radius);
  for (size_t i = 0; i < placed.size(); ++i) {
    placed[i]->transform()->SetPosition({at[i].x, at[i].y, 0});
    placed[i]->EnableFruit();
  }
  m_HasNextKind = true;
  m_NextKind = run.top;
  m_PresetNext = run.next;
  m_DropCount = run.drops;
  m_LargestKind = std::max(m_LargestKind, run.largest);
  m_RunChanged = false;
}

void FruitManager::OnGameOver() {
  Transform* spawn = m_SpawnFruitPosTrans.Get();
  if (!spawn) return;
  for (Transform* child : spawn->children())
    if (Fruit* fruit = child->GetComponent<Fruit>()) fruit->DisableFruit();
}

void FruitManager::Destroy() {
  if (Transform* spawn = m_SpawnFruitPosTrans.Get()) {
    const auto& children = spawn->children();
    for (size_t i = children.size(); i-- > 0;) mg::Destroy(children[i]->gameObject());
  }
  m_FuritPrefabList.clear();
  m_Fruits.clear();
  m_LiveFruits.clear();
  m_SpawnFruitPosTrans.Reset();
  m_Mono.Reset();
  m_EffectManager = nullptr;
  m_AudioManager = nullptr;
  m_CurFruit.Reset();
}

}  // namespace mg::PEVRA_BigWatermelon
