#pragma once
// The two kinds of block in a row: numbered blocks, which balls wear down, and the add-ball
// block, which a ball passing through collects. Both come from pools and end through Destory.
#include "runtime/component.h"
#include "runtime/render/sprite.h"

namespace mg {
class CircleCollider2D;
class ParticleEmitter;
class SpriteRenderer;
class TextMesh;
struct Collision2D;
}  // namespace mg

namespace mg::brickball {

class BlockGroup;

class BlockBase : public Component {
 public:
  Ref<BlockGroup> blockGroup;
  Ref<SpriteRenderer> mySprite;
  Ref<TextMesh> textHealht;
  bool isBall = false;
  int blockHealth = 0;
  bool isDestory = false;

  virtual void SetData(int health);
  virtual void InDamage(const Collision2D* collision);
  // The one end of every block: killed, swept away, rocketed or collected.
  void Destory();
  virtual void Reset() {}
  virtual void HitFx() {}

 protected:
  void ShowHealth();
  void LeaveRow();
};

class Block : public BlockBase {
 public:
  Ref<SpriteRenderer> shadow;
  Ref<ParticleEmitter> fxHit;
  int bHealth = 0;
  float bSpriteCount = 0;
  float valueB = 0.1f;
  float valueA = 0.11f;

  void SetData(int health) override;
  void InDamage(const Collision2D* collision) override;
  void HitFx() override;
  void Reset() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  void ShowSprite(int index);
};

class BlockBall : public BlockBase {
 public:
  Ref<GameObject> fxLoop;
  Ref<ParticleEmitter> fxGet;
  Ref<CircleCollider2D> circle;

  BlockBall() { isBall = true; }
  void SetData(int health) override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace mg::brickball
