/*
 * Runs a block's life from its setup after a pooled spawn to its despawn. A ball's collision sends
 * a numbered block through InDamage, which takes off the ball's damage and, at zero, calls
 * Destory; that resets the block, takes it off its row and returns it to the pool. An add-ball
 * block instead leaves its row at the first ball's touch, queues itself with the player and falls
 * towards the shooter. The isDestory flag keeps the ending from running twice and has to be
 * cleared by SetData before a pooled block is used again.
 */
#include "brick_ball/block_base.h"

#include <algorithm>

#include "brick_ball/ball.h"
#include "brick_ball/block_group.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/brick_ball_rules.h"
#include "brick_ball/ctr_block.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/play_hud.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/player.h"
#include "brick_ball/pool_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "runtime/game_object.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/collision2d.h"
#include "runtime/render/particle_emitter.h"
#include "runtime/render/render_tweens.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/text_mesh.h"

namespace mg::brickball {

// ---- BlockBase ------------------------------------------------------------------------------

void BlockBase::ShowHealth() {
  if (textHealht) textHealht->text = Utility::ChangeThousandsSeparator(blockHealth);
}

void BlockBase::SetData(int health) {
  isDestory = false;
  if (textHealht) {
    blockHealth = health;
    ShowHealth();
  }
}

void BlockBase::InDamage(const Collision2D* collision) {
  HitFx();
  // A hit without a Ball component, or with no collision at all, costs one point.
  int damage = 1;
  if (collision && collision->gameObject)
    if (auto* ball = collision->gameObject->GetComponent<Ball>()) damage = ball->damage;
  blockHealth -= damage;
  ShowHealth();
  if (blockHealth > 0) return;
  CtrGame* game = CtrGame::instance();
  // The combo stops at 10: a count of 9 still rises, a count of 10 does not.
  if (game && game->comboCount <= 9) ++game->comboCount;
  if (PlayHud* hud = PlayHud::instance()) hud->ShowCombo(transform()->position());
  // A strong ball can overshoot: 3 health less 5 damage gives -2, which is set back to 0 for the
  // label.
  blockHealth = 0;
  ShowHealth();
  Destory();
  // Comes after Destory, which has already taken the block off its row.
  if (CtrBlock* field = CtrBlock::instance()) field->CheckAllClear();
}

void BlockBase::LeaveRow() {
  if (BlockGroup* row = blockGroup.Get()) row->Remove(this);
}

void BlockBase::Destory() {
  if (isDestory) return;
  isDestory = true;
  // Add-ball blocks end without the explosion and do not count as broken bricks.
  if (!isBall) {
    if (CtrPool* pools = CtrPool::instance())
      if (GameObject* fx = PoolManager::Spawn(pools->pFxBlockBoom, transform()->position())) PoolManager::Despawn(fx, 1);
    if (PlayManager* state = PlayManager::Instance()) ++state->countBreakeBrick;
  }
  // Runs before the despawn so that a numbered block's fades and moves do not go on while it lies
  // in the pool.
  Reset();
  LeaveRow();
  PoolManager::Despawn(gameObject());
}

// ---- Block ----------------------------------------------------------------------------------

void Block::ShowSprite(int index) {
  CtrBlock* field = CtrBlock::instance();
  if (!field || field->blockSprites.empty() || !mySprite) return;
  int last = static_cast<int>(field->blockSprites.size()) - 1;
  // The clamp keeps levels beyond the last sprite on that sprite instead of reading past the list.
  mySprite->sprite = field->blockSprites[static_cast<size_t>(std::clamp(index, 0, last))];
}

// Leaves the block as SetData expects to find it: invisible and 0.3 above its place, from where
// SetData fades it in and lowers it to 0. The sprite and its transform are separate tween targets,
// so both are stopped.
void Block::Reset() {
  for (Object* target : std::initializer_list<Object*>{shadow.Get(), mySprite.Get(), mySprite ? mySprite->transform() : nullptr, transform()})
    if (target) KillTweensOf(target);
  if (shadow) shadow->color.a = 0;
  if (mySprite) {
    mySprite->color.a = 0;
    mySprite->transform()->SetLocalScale({1, 1, 1});
  }
  Vec3 p = transform()->localPosition();
  transform()->SetLocalPosition({p.x, 0.3f, p.z});
}

void Block::SetData(int health) {
  bHealth = health;
  CtrBlock* field = CtrBlock::instance();
  CtrGame* game = CtrGame::instance();
  int sprites = field ? static_cast<int>(field->blockSprites.size()) : 1;
  // The starting sprite follows the turn, not the health; without a game it is that of turn 1.
  bSpriteCount = rules::SpriteLevel(game ? game->turnCount : 1, sprites);
  ShowSprite(static_cast<int>(bSpriteCount));
  if (shadow.Get()) DOFade(shadow.Get(), 1, 0.2f).SetEase(Ease::OutCubic);
  if (mySprite.Get()) DOFade(mySprite.Get(), 1, 0.2f).SetEase(Ease::OutCubic);
  DOLocalMoveY(transform(), 0, 0.2f).SetEase(Ease::OutCubic);
  BlockBase::SetData(health);
}

void Block::InDamage(const Collision2D* collision) {
  BlockBase::InDamage(collision);
  // A destroyed block has already been reset and despawned, so its sprite is left alone.
  if (isDestory) return;
  ShowSprite(rules::HitSpriteIndex(bHealth, bSpriteCount, blockHealth));
}

void Block::HitFx() {
  if (textHealht) {
    Transform* label = textHealht->transform();
    KillTweensOf(label);
    // A killed tween leaves the label at whatever size it had reached, so quick hits each restart
    // the pulse from normal size.
    label->SetLocalScale({1, 1, 1});
    CreateSequence(label)
        .Append(DOScale(label, 1.25f, 0.05f).SetEase(Ease::OutCubic))
        .Append(DOScale(label, 1.0f, 0.05f).SetEase(Ease::OutCubic));
  }
  if (fxHit) fxHit->Play();
  if (mySprite) {
    KillTweensOf(mySprite.Get());
    // Killing the sprite's tweens also stops the fade-in of SetData, which would leave a block hit
    // early half transparent.
    mySprite->color.a = 1;
    Transform* body = mySprite->transform();
    KillTweensOf(body);
    CreateSequence(body)
        .Append(DOScale(body, 0.95f, 0.1f).SetEase(Ease::OutCubic))
        .Append(DOScale(body, 1.0f, 0.1f).SetEase(Ease::OutCirc));
  }
}

void Block::OnCollisionEnter2D(const Collision2D& collision) {
  if (isDestory || !collision.gameObject || !collision.gameObject->CompareTag("Ball")) return;
  InDamage(&collision);
}

// ---- BlockBall ------------------------------------------------------------------------------

void BlockBall::SetData(int health) {
  // Undoes what the last collection left behind: the collider was off, the loop effect hidden and
  // the block down at the shooter. BlockBall has no Reset of its own, so this is done here.
  if (circle) circle->SetEnabled(true);
  Vec3 p = transform()->localPosition();
  transform()->SetLocalPosition({p.x, 0, p.z});
  if (fxLoop) fxLoop->SetActive(true);
  BlockBase::SetData(health);
}

void BlockBall::OnTriggerEnter2D(Collider2D* other) {
  if (isDestory || !other || !other->gameObject()->CompareTag("Ball")) return;
  // Off its row first: the row may be swept away while the block falls to the shooter.
  LeaveRow();
  // With the link cleared, the LeaveRow inside a later Destory does nothing.
  blockGroup.Reset();
  if (CtrBlock* field = CtrBlock::instance()) field->CheckAllClear();
  if (fxGet) fxGet->Play();
  // isDestory stays false during the fall, so it is the disabled collider that keeps a second ball
  // from collecting the block again.
  if (circle) circle->SetEnabled(false);
  if (CtrPool* pools = CtrPool::instance())
    if (GameObject* fx = PoolManager::Spawn(pools->pFxBallGet, transform()->position())) PoolManager::Despawn(fx, 1);
  if (fxLoop) fxLoop->SetActive(false);
  PlayEffect(SoundList::sound_play_sfx_addball);
  Player* player = Player::instance();
  if (player) player->addBallBlock.push_back(this);
  if (CtrGame* game = CtrGame::instance()) transform()->SetParent(game->transform(), true);
  float y = transform()->position().y;
  float targetY = player ? player->nextPosition.y : -4.213f;
  // The fall takes 0.1 s per unit of height: from y = 1 to a player at -4 it lasts 0.5 s. The
  // lower bound of 0 covers a block already below the player.
  DOMoveY(transform(), -4.213f, std::max(0.1f * (y - targetY), 0.0f)).SetEase(Ease::InCubic);
}

}  // namespace mg::brickball
