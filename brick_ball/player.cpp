/*
 * Runs a turn on the launch line as a chain of coroutines. ShotBall starts ShotBallCo, which
 * spawns the balls from the pool; CheckTurnCo then waits for activeBall to empty, and
 * ReadyPlayerCo reloads, takes in the collected blocks and calls CtrGame::NextTurn. ReturnBall
 * cuts that chain short and joins it again at ReadyPlayerCo, while ContinuePlayer refills without
 * a volley and ends in NextTurnMoveEnd. ballMaxCount is the size of the next volley, ballCount
 * what is left to fire. SetData must come before the first shot, since it chooses the template
 * that ShotBallCo spawns.
 */
#include "brick_ball/player.h"

#include <algorithm>

#include "brick_ball/ball.h"
#include "brick_ball/block_base.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/guide_line.h"
#include "brick_ball/play_hud.h"
#include "brick_ball/pool_manager.h"
#include "brick_ball/skin_catalogue.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/particle_emitter.h"
#include "runtime/render/render_tweens.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/text_mesh.h"

namespace mg::brickball {
namespace {

// Null when there is no HUD, so callers test the result before they fade or move the label.
TextMesh* BallCountLabel() {
  PlayHud* hud = PlayHud::instance();
  return hud ? hud->BallCountLabel() : nullptr;
}

// Tweens only the alpha, through a getter and a setter, and returns the tween so that the caller
// can chain an ease or a delay.
Tween FadeLabel(TextMesh* label, float to, float duration) {
  return DOFloat(label, [label] { return label->color.a; }, [label](float a) { label->color.a = a; }, to, duration);
}

}  // namespace

Vec3 Player::LaunchPoint() const {
  GuideLine* guide = guideLine.Get();
  return guide ? guide->transform()->position() : transform()->position();
}

void Player::SetData() {
  int skin = GameData::SelectBallNum();
  // A stored choice of a skin that is not there or not owned (a damaged preference) plays the
  // classic ball.
  if (skin < 0 || skin >= static_cast<int>(balls.size()) || !SkinOwned(skin)) skin = 0;
  // With no templates the check above has already put skin at 0, and balls[0] would still be out
  // of range.
  if (balls.empty()) {
    LogError("selectBall: 没有球的模板");
    return;
  }
  selectBall = balls[static_cast<size_t>(skin)];
  std::string list;
  for (const std::string& b : balls) list += (list.empty() ? "" : ",") + b;
  Log("selectBall: " + selectBall + " , " + list);
  // The pool is made only when the template has none, as CreatePool refuses a second one.
  if (!PoolManager::FindPool(selectBall)) PoolManager::CreatePool(selectBall, 50, false, 0);
  // The resting ball copies its picture from an idle pooled instance. With none idle, it keeps the
  // sprite it has.
  if (Pool* pool = PoolManager::FindPool(selectBall); pool && center)
    if (GameObject* sample = pool->inactive.empty() ? nullptr : pool->inactive.front().Get())
      if (auto* look = sample->GetComponent<Ball>(); look && look->spriteBall)
        if (auto* rest = center->GetComponent<SpriteRenderer>()) rest->sprite = look->spriteBall->sprite;
  if (!shotRot) shotRot = GameObject::Create("ShotRot");
  Vec3 p = LaunchPoint();
  // Only x and z come from the launch point; y stays the player's own.
  nextPosition = {p.x, transform()->position().y, p.z};
  if (PlayHud* ui = PlayHud::instance()) ui->SetBallCount(ballCount);
}

void Player::ShotBall() {
  if (PlayHud* ui = PlayHud::instance()) ui->SetReturnBallButton(true);
  isReturnBall = false;
  if (shotRot) {
    shotRot->transform()->SetPosition(LaunchPoint());
    if (GuideLine* guide = guideLine.Get()) shotRot->transform()->SetRotation(guide->transform()->rotation());
  }
  if (CtrGame* game = CtrGame::instance()) game->isLock = true;
  volleyStart_ = Time::time();
  StartCoroutine(ShotBallCo());
  if (GuideLine* guide = guideLine.Get()) guide->GuidelineOff();
}

Routine Player::ShotBallCo() {
  if (center) center->SetActive(false);
  // Read once for the whole volley. SetNextPositionX moves the guide line, so reading it again for
  // each ball could split the volley between two launch points.
  Vec3 launch = LaunchPoint();
  Ref<PlayHud> ui = PlayHud::instance();
  // The launches are counted in physics steps, not frames: each ball leaves on the same step of
  // the volley at every speed, and so meets the field as it stands on that step.
  float launchClock = 0;
  for (int i = 0; i < ballMaxCount; ++i) {
    if (CtrGame* game = CtrGame::instance()) game->ShotSound();
    GameObject* obj = PoolManager::Spawn(selectBall, launch);
    --ballCount;
    if (ui) ui->SetBallCount(std::max(ballCount, 0));
    if (obj) {
      auto* ball = obj->GetComponent<Ball>();
      if (i == 0) ball->isFirst = true;
      activeBall.push_back(ball);
      ball->SetData(1);
    }
    // The overshoot is carried into the next wait, which keeps the average spacing right. If the
    // interval were 0.05 and the step 0.02, the first wait would take three steps and leave -0.01,
    // and the next would start from 0.04 and take two. The small threshold absorbs rounding that
    // would otherwise cost an extra step.
    for (launchClock += Data::kLaunchInterval; launchClock > 1e-5f; launchClock -= Time::fixedDeltaTime())
      co_await WaitForFixedUpdate{};
    if (ballCount < 0) ballCount = 0;
  }
  co_await WaitForSeconds{Data::kLaunchInterval};
  if (TextMesh* label = BallCountLabel()) FadeLabel(label, 0, 0.1f).SetEase(Ease::OutCubic);
  // Started only after the last launch: early balls may already be back, and an activeBall that is
  // empty between two launches would end the turn too soon.
  StartCoroutine(CheckTurnCo());
}

Routine Player::CheckTurnCo() {
  while (true) {
    // References to balls that no longer exist are dropped as well, or the list might never empty
    // and the turn would hang.
    activeBall.erase(std::remove_if(activeBall.begin(), activeBall.end(), [](const Ref<Ball>& b) { return !b; }),
                     activeBall.end());
    if (activeBall.empty()) break;
    co_await WaitForNextFrame{};
  }
  StartCoroutine(ReadyPlayerCo());
}

void Player::SetNextPositionX(float posX) {
  nextPosition.x = posX;
  if (GuideLine* guide = guideLine.Get()) {
    Vec3 p = guide->transform()->position();
    guide->transform()->SetPosition({posX, p.y, p.z});
    guide->transform()->SetRotation(0);
  }
  if (center) {
    Vec3 c = center->transform()->position();
    center->transform()->SetPosition({posX, c.y, c.z});
    center->SetActive(true);
  }
  PlayEffect(SoundList::sound_play_sfx_ball_comback);
}

void Player::RemoveActive(Ball* ball) {
  activeBall.erase(std::remove_if(activeBall.begin(), activeBall.end(),
                                  [ball](const Ref<Ball>& b) { return !b || b.Get() == ball; }),
                   activeBall.end());
}

// A speed-up does not move volleyStart_, so once the waiting time has passed the steps from 1 to 2
// and from 2 to 3 may follow each other directly.
bool Player::CanSpeedUp() const {
  return !isReturnBall && volleySpeed < kMaxVolleySpeed && Time::time() - volleyStart_ >= kSpeedUpAfter;
}

void Player::SpeedUp() {
  if (!CanSpeedUp()) return;
  ++volleySpeed;
  ApplyVolleySpeed();
}

void Player::ResetVolleySpeed() {
  volleySpeed = 1;
  ApplyVolleySpeed();
}

void Player::ApplyVolleySpeed() {
  // A paused game stays still; the pause popup gives the volley its speed back when it closes.
  if (Time::timeScale() > 0) Time::SetTimeScale(static_cast<float>(volleySpeed));
}

Routine Player::ReadyPlayerCo() {
  // The volley is over: a late return (the all-clear calls one) must not gather twice.
  isReturnBall = true;
  // Each turn starts at the normal speed; the turn change runs at it too.
  ResetVolleySpeed();
  PlayHud* ui = PlayHud::instance();
  if (ui) ui->SetReturnBallButton(false);
  PlayEffect(SoundList::sound_play_sfx_ball_comback);
  if (TextMesh* label = BallCountLabel()) {
    FadeLabel(label, 1, 0.1f).SetEase(Ease::OutCubic);
    Vec3 p = label->transform()->position();
    label->transform()->SetPosition({nextPosition.x, p.y, p.z});
  }
  ballCount = ballMaxCount;
  if (ui) ui->SetBallCount(ballMaxCount);
  for (const Ref<BlockBase>& block : addBallBlock) {
    if (BlockBase* b = block.Get()) {
      // An earlier tween on the block would compete with the move to nextPosition.
      KillTweensOf(b->transform());
      DOMove(b->transform(), nextPosition, 0.1f);
      PlayEffect(SoundList::sound_play_sfx_ball_comback);
      if (fxGet) fxGet->Play();
    }
  }
  // Longer than the 0.1 second move, so the blocks arrive before GatherTail destroys them.
  co_await WaitForSeconds{0.15f};
  co_await GatherTail();
  if (CtrGame* game = CtrGame::instance()) game->NextTurn();
}

// Steps shared by the end of a volley and the revive: show "+N", take in the collected
// add-ball blocks and reload.
Routine Player::GatherTail() {
  // Counted before any block is destroyed. With ballMaxCount at 10 and three entries, the label
  // shows "+3" and the next volley has 13 balls.
  int c = static_cast<int>(addBallBlock.size());
  if (c > 0 && textGetBallCount) {
    Transform* t = textGetBallCount->transform();
    // The move runs on the transform and the fade on the label, so both are stopped before the
    // label is used again.
    KillTweensOf(t);
    KillTweensOf(textGetBallCount.Get());
    textGetBallCount->text = Prefixed("+", std::to_string(c));
    t->SetPosition(nextPosition);
    textGetBallCount->color.a = 1;
    DOMove(t, {0, 0.5f, 0}, 0.2f).SetRelative().SetEase(Ease::OutCubic);
    FadeLabel(textGetBallCount.Get(), 0, 1).SetEase(Ease::Linear).SetDelay(0.2f);
  }
  // Walks a copy, so the loop stays valid even if destroying a block changes addBallBlock.
  for (auto blocks = addBallBlock; const Ref<BlockBase>& block : blocks)
    if (BlockBase* b = block.Get()) b->Destory();
  ballMaxCount += c;
  ballCount = ballMaxCount;
  if (PlayHud* ui = PlayHud::instance()) ui->SetBallCount(ballMaxCount);
  addBallBlock.clear();
  inBall.clear();
  isFirst = false;
  co_return;
}

void Player::ReturnBall() {
  // Ends ShotBallCo, so no further ball leaves, and CheckTurnCo, so ReadyPlayerCo is not started a
  // second time when activeBall empties.
  StopAllCoroutines();
  if (PlayHud* ui = PlayHud::instance()) ui->SetReturnBallButton(false);
  StartCoroutine(ReturnBallCo());
}

Routine Player::ReturnBallCo() {
  // A copy again, because a returning ball may be taken out of activeBall during the loop.
  for (auto out = activeBall; const Ref<Ball>& ball : out)
    if (Ball* b = ball.Get()) b->ReturnBall();
  co_await WaitForSeconds{0.25f};
  // Any ball still out (its glide cut short) leaves play here, so the pool gets it back.
  for (auto out = activeBall; const Ref<Ball>& ball : out)
    if (Ball* b = ball.Get()) b->Reset();
  activeBall.clear();
  // The x does not change; the call is for its other effects, which straighten the guide line and
  // show the resting ball that ShotBallCo hid.
  SetNextPositionX(nextPosition.x);
  StartCoroutine(ReadyPlayerCo());
}

void Player::ContinuePlayer() { StartCoroutine(ContinuePlayerCo()); }

// Takes in the blocks like the end of a volley, but plays no NextTurn: it clears isGameOver first
// and then calls NextTurnMoveEnd, so the turn change goes on from its end.
Routine Player::ContinuePlayerCo() {
  PlayHud* ui = PlayHud::instance();
  if (ui) ui->SetReturnBallButton(false);
  if (TextMesh* label = BallCountLabel()) FadeLabel(label, 1, 0.1f).SetEase(Ease::OutCubic);
  ballCount = ballMaxCount;
  if (ui) ui->SetBallCount(ballMaxCount);
  for (const Ref<BlockBase>& block : addBallBlock) {
    if (BlockBase* b = block.Get()) {
      KillTweensOf(b->transform());
      DOMove(b->transform(), nextPosition, 0.15f);
      if (fxGet) fxGet->Play();
    }
  }
  co_await WaitForSeconds{0.15f};
  co_await GatherTail();
  if (CtrGame* game = CtrGame::instance()) {
    game->isGameOver = false;
    game->NextTurnMoveEnd();
  }
}

}  // namespace mg::brickball
