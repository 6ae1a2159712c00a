#pragma once
// The block field: row and slot anchors, the live rows, the block looks, and the pools of the
// field's objects.
#include <string>
#include <vector>

#include "brick_ball/scene_instance.h"
#include "runtime/component.h"
#include "runtime/render/sprite.h"

namespace mg::brickball {

class BlockGroup;

class CtrBlock : public Component, public SceneInstance<CtrBlock> {
 public:
  std::vector<Ref<Transform>> transfomY;
  std::vector<Ref<Transform>> firstTransform;
  std::vector<Ref<BlockGroup>> blockGroups;
  std::vector<Sprite> blockSprites;

  void SpwanBlock(int numY, int health);
  void NextTurn(float time);
  void DestroyContinueBlock();
  void CheckAllClear();
  void ShuffleSlot();
  Sprite GetBlockSprite() const;
  void Remove(BlockGroup* group);
  // Live blocks over all rows (for checks and the rocket).
  int BlockCount() const;

 private:
  Routine NextTurnCo(float time);
};

// Templates of the field (resource paths) and their pools.
class CtrPool : public Component, public SceneInstance<CtrPool> {
 public:
  std::string pBlockGroups = "BrickBall/BlockGroup";
  std::string pComboEffect = "BrickBall/ComboEffect";
  std::string pBlockDefault = "BrickBall/Block";
  std::string pBlockAddBall = "BrickBall/BlockBall";
  std::string pFxBlockHit = "BrickBall/FxBlockHit";
  std::string pFxBlockBoom = "BrickBall/FxBlockBoom";
  std::string pFxBallGet = "BrickBall/FxBallGet";
  std::string pRoket = "BrickBall/Roket";

  void Awake() override;
};

}  // namespace mg::brickball
