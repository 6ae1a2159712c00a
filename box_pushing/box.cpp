/*
 * Glides a pushed box to the neighbouring cell. Move sets the destination and enters MOVE,
 * FixedUpdate then steps the glide through the state machine, and Arrive commits the new cell.
 * Until then _tile keeps the cell being left.
 */
#include "box_pushing/box.h"

#include "lobby/sound_settings.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/sprite_renderer.h"

namespace mg::pushbox {

void Box::Awake() {
  UnitBase::Awake();
  _fsm.RegistState(EState::IDLE, [this](EState from) { OnEnterState(from); });
  _fsm.RegistState(EState::MOVE, [this](EState from) { OnEnterState(from); }, nullptr,
                   [this](EState cur, float dt) { OnMoveUpdate(cur, dt); });
  _fsm.SwitchState(EState::IDLE);
}

void Box::FixedUpdate() { _fsm.Update(Time::fixedDeltaTime()); }

void Box::SetTile(uint16_t x, uint16_t y) {
  UnitBase::SetTile(x, y);
  OnTileChange();
}

void Box::OnTileChange() {
  if (!onBoxOnTileHandler) return;
  _isOnTarget = onBoxOnTileHandler(this, _tile);
  if (SpriteRenderer* img = _img.Get()) img->sprite = _imgSprites[_isOnTarget ? 1 : 0];
}

void Box::Move(EDir dir) {
  const Vec2i step = DirStep(dir);
  _toTilePos = _tile + Vec3(static_cast<float>(step.x), static_cast<float>(step.y), 0);
  _targetPos = TileToLocal(_toTilePos);
  _fsm.SwitchState(EState::MOVE);
}

// Leaves _tile on the starting cell and the transform wherever the glide had got to, possibly
// between two cells.
void Box::StopMove() {
  if (_fsm.curState() == EState::MOVE) _fsm.SwitchState(EState::IDLE);
}

// SwitchState sets the current state before calling this, so one handler serves both states.
void Box::OnEnterState(EState) { _isMove = _fsm.curState() == EState::MOVE; }

void Box::OnMoveUpdate(EState, float deltaTime) {
  Transform* t = transform();
  const Vec3 p = GlideTowards(t->localPosition(), _targetPos, _moveSpeed * deltaTime);
  t->SetLocalPosition(p);
  if (HasArrived(p, _targetPos)) Arrive();
}

void Box::Arrive() {
  // Rounding can leave the last step a hair short; the cell is exact.
  transform()->SetLocalPosition(_targetPos);
  _tile = _toTilePos;
  // Saved before OnTileChange overwrites it: a push from one target straight onto another plays no
  // effect or sound.
  const bool wasOnTarget = _isOnTarget;
  OnTileChange();
  if (!wasOnTarget && _isOnTarget) {
    if (!_bangEffPrefab.empty() && !Resources::Instantiate(_bangEffPrefab, transform())) {
      LogError("pushbox: effect template " + _bangEffPrefab + " is missing");
    }
    if (SoundSettings::SoundOn()) {
      if (AudioSource* audio = _moveAudio.Get()) audio->Play();
    }
  }
  // Comes last, so IsMoveing() still answers true while OnTileChange runs the handler.
  _fsm.SwitchState(EState::IDLE);
}

}  // namespace mg::pushbox
