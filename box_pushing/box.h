#pragma once
// A box: glides one cell per push on the fixed step and tells the board whenever it stands on
// a cell, which answers whether that cell is a target (and may then find the level passed).
#include <array>
#include <functional>
#include <string>

#include "box_pushing/fsm/finite_state_machine.h"
#include "box_pushing/unit_base.h"
#include "runtime/render/sprite.h"

namespace mg {
class AudioSource;
}

namespace mg::pushbox {

class Box : public UnitBase {
 public:
  enum class EState : int { IDLE = 0, MOVE = 1 };

  Box() { _unitType = EUnitType::BOX; }

  std::string _bangEffPrefab;  // template path of the effect made on reaching a target
  float _moveSpeed = 2;        // world units per second
  Ref<AudioSource> _moveAudio;  // played on reaching a target
  std::array<Sprite, 2> _imgSprites;  // [0] off a target, [1] on one
  Ref<SpriteRenderer> _img;

  // Asked whenever the box's cell is set; answers whether the cell is a target.
  std::function<bool(Box* box, Vec3 tile)> onBoxOnTileHandler;

  bool IsMoveing() const { return _isMove; }
  Vec3 Tile2() const { return _toTilePos; }
  bool isOnTarget() const { return _isOnTarget; }
  EState state() const { return _fsm.curState(); }

  void SetTile(uint16_t x, uint16_t y) override;
  void OnTileChange();
  // One cell in dir (UP, DOWN, LEFT or RIGHT).
  void Move(EDir dir);
  // Ends a glide where the box is, without arriving (undo of the push in progress).
  void StopMove();

  void Awake() override;
  void FixedUpdate() override;

 private:
  void OnEnterState(EState from);
  void OnMoveUpdate(EState cur, float deltaTime);
  void Arrive();

  bool _isMove = false;
  Vec3 _targetPos{};
  Vec3 _toTilePos{};
  FiniteStateMachine<EState> _fsm;
  bool _isOnTarget = false;
};

}  // namespace mg::pushbox
