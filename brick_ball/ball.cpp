#include "brick_ball/ball.h"

#include <cmath>

#include "brick_ball/ctr_game.h"
#include "brick_ball/player.h"
#include "brick_ball/pool_manager.h"
#include "runtime/game_object.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/collision2d.h"
#include "runtime/physics/rigidbody2d.h"
#include "runtime/tween/tweens.h"

namespace mg::brickball {

void Ball::SetData(int dmg) {
  damage = dmg;
  isReset = false;
  _isDestoryOn = false;
  sideBounces = 0;
  Player* player = Player::instance();
  Vec2 up = player && player->shotRot ? player->shotRot->transform()->up() : Vec2{0, 1};
  float len = std::sqrt(up.x * up.x + up.y * up.y);
  up = len < 0.00001f ? Vec2{0, 0} : Vec2{up.x / len, up.y / len};
  if (rb) {
    rb->SetVelocity({0, 0});
    rb->AddForce(up * speed, ForceMode2D::Impulse);
  }
  if (circle) circle->SetEnabled(true);
}

void Ball::OnCollisionEnter2D(const Collision2D& collision) {
  if (CtrGame* game = CtrGame::instance()) game->ShotSound();
  _isDestoryOn = true;
  KeepMoving(collision.gameObject && collision.gameObject->CompareTag("Wall"));
}

// Bounces are elastic, but numbers drift and corner hits can send a ball almost sideways:
// the speed is set back to the launch speed, and a ball that has touched only the side walls
// kMaxSideBounces times in a row while crossing flat is tilted downwards, so that it reaches
// the catch zone instead of crossing the field for ever.
void Ball::KeepMoving(bool sideWall) {
  if (!rb) return;
  sideBounces = sideWall ? sideBounces + 1 : 0;
  Vec2 v = rb->velocity();
  float s = std::sqrt(v.x * v.x + v.y * v.y);
  if (s < 0.001f) {
    v = {0, -1};
    s = 1;
  }
  Vec2 dir{v.x / s, v.y / s};
  const float flat = std::sin(kFlatDegrees * 3.14159265f / 180.0f);
  if (sideBounces >= kMaxSideBounces && std::fabs(dir.y) < flat) {
    dir.y = -flat * 1.5f;
    dir.x = (dir.x < 0 ? -1.0f : 1.0f) * std::sqrt(1 - dir.y * dir.y);
    sideBounces = 0;
  }
  rb->SetVelocity(dir * kLaunchSpeed);
}

void Ball::Catch(Collider2D* other) {
  if (isReset || !_isDestoryOn || !other || !other->gameObject()->CompareTag("InTrigger")) return;
  Player* player = Player::instance();
  if (!player) return;
  if (player->isFirst) {
    MoveBall();
  } else {
    player->isFirst = true;
    player->SetNextPositionX(transform()->position().x);
    Reset();
  }
}

void Ball::GlideHome(float seconds) {
  if (circle) circle->SetEnabled(false);
  if (rb) rb->SetVelocity({0, 0});
  KillTweensOf(transform());
  Player* player = Player::instance();
  Vec3 to = player ? player->nextPosition : transform()->position();
  DOMove(transform(), to, seconds).SetEase(Ease::OutCubic).OnComplete([this] { Reset(); });
}

void Ball::MoveBall() {
  // Disarmed at once: the trigger's stay call would start the glide again every step.
  _isDestoryOn = false;
  GlideHome(0.15f);
}

void Ball::ReturnBall() {
  _isDestoryOn = false;
  GlideHome(0.25f);
}

void Ball::Reset() {
  if (isReset) return;
  isFirst = false;
  isReset = true;
  _isDestoryOn = false;
  KillTweensOf(transform());
  if (rb) rb->SetVelocity({0, 0});
  if (Player* player = Player::instance()) player->RemoveActive(this);
  PoolManager::Despawn(gameObject());
}

}  // namespace mg::brickball
