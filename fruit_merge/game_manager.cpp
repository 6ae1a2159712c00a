/*
 * Carries one run from scene start to game over. Start finds the scene's transforms, then Init
 * resets the run's state, wires the managers to one another and brings back a kept run. Update
 * steps the fruits, guide and lines, tests the fruits against the warning line and stores the run
 * once the box settles. Two timers turn the line test into a shown line or an ended game, and
 * m_IsGameOVer then stops both stepping and storing until Init or Destroy lowers it.
 */
#include "fruit_merge/game_manager.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/rigidbody2d.h"
#include "runtime/transform.h"
#include "lobby/first_play_tip.h"

namespace mg::PEVRA_BigWatermelon {

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

// Makes this component the driver: once m_Mono points at it, an older driver fails IsDrivenBy, so
// its OnDestroy can't tear down the new managers. Assigning the pointers frees those of the
// previous scene.
void GameManager::Awake(Component* mono) {
  m_Mono = mono;
  m_FruitManager = std::make_unique<FruitManager>();
  m_LineManager = std::make_unique<LineManager>();
  m_EffectManager = std::make_unique<EffectManager>();
  m_AudioManager = std::make_unique<AudioManager>();
  m_ScoreManager = std::make_unique<ScoreManager>();
  m_UIManager = std::make_unique<UIManager>();
  m_FruitGuide = std::make_unique<FruitGuide>();
}

void GameManager::Start() {
  FindGameObjectInScene();
  Init(m_WorldTrans.Get(), m_UITrans.Get(), {{.manager = this}});
  ShowFirstPlayTip("tips.fruit_merge", "左右拖动选择位置，松手放下水果", Icon::ArrowRight);
}

// Missing roots are logged and left null, and the start goes on. Without World, TestLine reports
// neither warning nor over and KeepRun stores nothing.
void GameManager::FindGameObjectInScene() {
  using Paths = GameObjectPathInSceneDefine;
  GameObject* world = GameObject::Find(Paths::WORLD_PATH);
  GameObject* ui = GameObject::Find(Paths::UI_PATH);
  if (!world) LogError("GameManager/FindGameObjectInScene()/World is missing");
  if (!ui) LogError("GameManager/FindGameObjectInScene()/UI is missing");
  m_WorldTrans = world ? world->transform() : nullptr;
  m_UITrans = ui ? ui->transform() : nullptr;
  m_Warningline = world ? world->transform()->Find(Paths::WARNING_LINE_PATH) : nullptr;
  m_SpawnFruitPosTrans = world ? world->transform()->Find(Paths::SPAWN_FRUIT_POS_TRANS_PATH) : nullptr;
}

void GameManager::Init(Transform* worldTrans, Transform* uiTrans, const std::vector<Needed>&) {
  if (!m_FruitManager) Awake(m_Mono.Get());  // started without waking: make the managers now
  m_IsGameOverWarning = false;
  m_IsGameOVer = false;
  m_OverTimer = 0;
  m_WarningTimer = 0;
  m_RunUnkept = false;
  m_RunAbandoned = false;
  m_ScoreManager->SetScore(0);
  m_ScoreManager->BeginGame();
  m_EffectManager->Init();
  m_AudioManager->Init(worldTrans, nullptr, {});
  m_FruitManager->Init(worldTrans, nullptr,
                       {{.component = m_Mono.Get()}, {.manager = m_EffectManager.get()},
                        {.manager = m_AudioManager.get()}, {.manager = m_ScoreManager.get()}});
  // Comes after BeginGame, whose noted best it replaces with the one the kept run started against,
  // and before the UI's Init, which reads the score for its first text.
  ResumeKeptRun();
  m_LineManager->Init(worldTrans, nullptr, {{.manager = m_FruitManager.get()}});
  m_UIManager->Init(nullptr, uiTrans, {{.manager = m_ScoreManager.get()}});
  m_UIManager->runInProgress = [this] { return !m_IsGameOVer && m_FruitManager && m_FruitManager->dropCount() > 0; };
  m_FruitGuide->Init(worldTrans, uiTrans, {{.manager = m_FruitManager.get()}});
}

// The fruits step first because the lines follow their aim phase and waiting fruit. Judging comes
// before keeping, so a run that ends in this frame is not stored again.
void GameManager::Update() {
  if (m_IsGameOVer || !m_FruitManager) return;
  m_FruitManager->UpdateFruitOperation();
  m_FruitGuide->Update();
  m_LineManager->UpdateWarninglineHandle();
  m_LineManager->UpdateAimlineHandle();
  UpdateJudgeGaveOverAndWarning();
  UpdateKeepRun();
}

void GameManager::ResumeKeptRun() {
  std::optional<FruitRun> run = FruitRunStore::Load();
  if (!run) return;
  m_FruitManager->ResumeRun(*run);
  m_ScoreManager->ResumeGame(run->score, run->bestBefore);
  Log("fruit merge: a kept run resumes with " + std::to_string(run->fruits.size()) + " fruits");
}

// The first change starts m_UnkeptTimer and later ones restart only m_RestTimer, so a chain of
// merges can't put off storing for ever: with the box still moving, a drop at 0 s and merges at
// 1.0 and 1.9 s are stored at about 2.0 s. If KeepRun declines, m_RunUnkept stays set and the next
// frame tries again.
void GameManager::UpdateKeepRun() {
  if (m_IsGameOVer) return;
  if (m_FruitManager->TakeRunChanged()) {
    if (!m_RunUnkept) m_UnkeptTimer = 0;
    m_RunUnkept = true;
    m_RestTimer = 0;
  }
  if (!m_RunUnkept) return;
  // A fruit at the top of its bounce is still for a frame: the box must stay at rest a while.
  const float dt = Time::deltaTime();
  m_UnkeptTimer += dt;
  m_RestTimer = BoxAtRest() ? m_RestTimer + dt : 0;
  if (m_UnkeptTimer >= kKeepAfterAtMost || m_RestTimer >= kKeepAtRestFor) KeepRun();
}

// Fruits whose body is absent or not dynamic are passed over, and an empty box counts as at rest.
bool GameManager::BoxAtRest() {
  for (Fruit* fruit : m_FruitManager->LiveFruits()) {
    Rigidbody2D* rb = fruit->rigidbody2D();
    if (rb && rb->bodyType() == RigidbodyType2D::Dynamic && rb->velocity().Length() >= kRestSpeed) return false;
  }
  return true;
}

void GameManager::KeepRun() {
  if (!m_FruitManager || !m_ScoreManager || !m_SpawnFruitPosTrans || m_IsGameOVer || m_RunAbandoned ||
      m_FruitManager->dropCount() == 0)
    return;
  FruitRun run;
  m_FruitManager->CaptureRun(run);
  run.score = m_ScoreManager->Score();
  run.bestBefore = m_ScoreManager->BestBefore();
  FruitRunStore::Save(run);
  m_RunUnkept = false;
}

// Clearing alone would not do, since a later KeepRun in this scene would write the run back; the
// flag blocks that until Init lowers it.
void GameManager::AbandonRun() {
  FruitRunStore::Clear();
  m_RunAbandoned = true;
}

GameManager::LineTest GameManager::TestLine() const {
  LineTest found;
  Transform* spawn = m_SpawnFruitPosTrans.Get();
  Transform* line = m_Warningline.Get();
  if (!spawn || !line || !m_FruitManager) return found;
  const float lineY = line->position().y;
  const Fruit* current = m_FruitManager->CurFruit();
  for (Fruit* fruit : m_FruitManager->LiveFruits()) {
    Transform* t = fruit->transform();
    if (t->parent() != spawn || !fruit->gameObject()->activeSelf()) continue;
    CircleCollider2D* collider = fruit->circleCollider2D();
    if (!collider || !collider->enabled()) continue;
    // Distance from the fruit's top edge up to the line. With the line at 4.0 and a radius of 0.5,
    // a dropped fruit at 2.2 has a gap of 1.3, under 1.5, and only warns; at 3.6 the gap is -0.1
    // and over is set as well.
    const float gap = lineY - (t->position().y + collider->radius());
    // The fruit at the top never warns; once dropped it may end the game.
    found.warning = found.warning || (fruit != current && gap < GameConfig::GAME_OVER_WARNING_LINE_DISTANCE);
    found.over = found.over || gap <= 0;
    if (found.warning && found.over) break;
  }
  return found;
}

bool GameManager::IsGameOverWarning() const { return TestLine().warning; }

bool GameManager::IsJudgeGameOver() const { return TestLine().over; }

// Time over the line must be unbroken: one frame with no fruit over it sets m_OverTimer back to 0,
// so two spells of 2.9 s don't end the game, while one of 3.0 s does.
void GameManager::UpdateJudgeGaveOverAndWarning() {
  float dt = Time::deltaTime();
  Transform* line = m_Warningline.Get();
  const LineTest test = TestLine();
  if (test.warning) {
    m_WarningTimer += dt;
    if (m_WarningTimer >= GameConfig::JUDGE_GAME_OVER_WARNING_TIME_LENGHT && line) line->gameObject()->SetActive(true);
    if (test.over) {
      m_OverTimer += dt;
      if (m_OverTimer >= GameConfig::JUDGE_GAME_OVER_TIME_LENGHT) {
        // Set before OnGameOver so that KeepRun refuses from here on and can't refill the store
        // cleared there.
        m_IsGameOVer = true;
        if (Fruit* current = m_FruitManager->CurFruit()) current->DisableFruit();
        OnGameOver();
      }
    } else {
      m_OverTimer = 0;
    }
  } else {
    if (line) line->gameObject()->SetActive(false);
    m_WarningTimer = 0;
    m_OverTimer = 0;
  }
}

void GameManager::OnGameOver() {
  FruitRunStore::Clear();  // the run is over: the next visit starts a new one
  m_FruitManager->OnGameOver();
  m_UIManager->OnGameOver();
  m_AudioManager->PlayGameOverSound(m_ScoreManager->IsNewRecord());
}

// The manager objects themselves stay until the next Awake replaces them, so the pointers they
// hold to one another remain valid throughout this sequence.
void GameManager::Destroy() {
  if (m_FruitManager) m_FruitManager->Destroy();
  if (m_LineManager) m_LineManager->Destroy();
  if (m_EffectManager) m_EffectManager->Destroy();
  if (m_AudioManager) m_AudioManager->Destroy();
  if (m_ScoreManager) m_ScoreManager->Destroy();
  if (m_UIManager) m_UIManager->Destroy();
  if (m_FruitGuide) m_FruitGuide->Destroy();
  m_IsGameOverWarning = false;
  m_IsGameOVer = false;
  m_WorldTrans.Reset();
  m_UITrans.Reset();
  m_Warningline.Reset();
  m_SpawnFruitPosTrans.Reset();
}

}  // namespace mg::PEVRA_BigWatermelon
