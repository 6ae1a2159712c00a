#pragma once
// The player's figure: walks cell by cell in its direction on the fixed step, asking the board
// before every step, until the direction is NONE or a step is refused. It turns to face its
// direction where each step begins.
#include <array>
#include <functional>

#include "box_pushing/fsm/finite_state_machine.h"
#include "box_pushing/unit_base.h"
#include "runtime/render/sprite.h"

namespace mg {
class AudioSource;
}

namespace mg::pushbox {

class Role : public UnitBase {
 public:
  enum class EState : int { IDLE = 0, MOVE = 1 };

  Role() : _fsm("role") { _unitType = EUnitType::ROLE; }

  float _moveSpeed = 2;          // world units per second
  Ref<AudioSource> _bootAudio;   // step sound, restarted at every cell
  // Indexed by EDir UP, DOWN, LEFT, RIGHT.
  std::array<Sprite, 4> _faceSprites;

  // Asked before every one-cell step; the board's move rule.
  std::function<bool(Vec3 startTile, Vec3 endTile, EDir dir)> checkMoveEnableHandler;

  // NONE stops the role at the next cell; another direction takes effect there.
  void Move(EDir dir);
  void CheckMove();
  // Ends a glide where the role is and forgets its direction (undo of the push in progress).
  void StopMove();

  EDir dir() const { return _dir; }
  bool isMove() const { return _isMove; }
  EState state() const { return _fsm.curState(); }
  Vec3 Tile2() const { return _toTilePos; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  void OnEnterState(EState from);
  void OnMoveUpdate(EState cur, float deltaTime);
  void Face(EDir dir);

  EDir _dir = EDir::DOWN;
  bool _isMove = false;
  Vec3 _targetPos{};
  Vec3 _toTilePos{};
  FiniteStateMachine<EState> _fsm;
};

}  // namespace mg::pushbox
