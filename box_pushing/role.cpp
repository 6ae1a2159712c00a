#include "box_pushing/role.h"

#include "lobby/sound_settings.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_renderer.h"

namespace mg::pushbox {

void Role::Awake() {
  UnitBase::Awake();
  _fsm.RegistState(EState::IDLE, [this](EState from) { OnEnterState(from); });
  _fsm.RegistState(EState::MOVE, [this](EState from) { OnEnterState(from); }, nullptr,
                   [this](EState cur, float dt) { OnMoveUpdate(cur, dt); });
  _fsm.SwitchState(EState::IDLE);
  Face(_dir);
}

void Role::FixedUpdate() { _fsm.Update(Time::fixedDeltaTime()); }

void Role::Move(EDir dir) {
  _dir = dir;
  if (_fsm.curState() != EState::MOVE) CheckMove();
}

void Role::CheckMove() {
  if (_dir == EDir::NONE) {
    _fsm.SwitchState(EState::IDLE);
    return;
  }
  // The figure turns where a step begins (or is refused), not half way through the glide in
  // the other direction.
  Face(_dir);
  const Vec2i step = DirStep(_dir);
  const Vec3 end = _tile + Vec3(static_cast<float>(step.x), static_cast<float>(step.y), 0);
  if (checkMoveEnableHandler && checkMoveEnableHandler(_tile, end, _dir)) {
    _toTilePos = end;
    _targetPos = TileToLocal(end);
    _fsm.SwitchState(EState::MOVE);  // also from MOVE: the step sound restarts per cell
    return;
  }
  _fsm.SwitchState(EState::IDLE);
}

void Role::StopMove() {
  _dir = EDir::NONE;
  if (_fsm.curState() == EState::MOVE) _fsm.SwitchState(EState::IDLE);
}

void Role::OnEnterState(EState) {
  const bool soundOn = SoundSettings::SoundOn();
  AudioSource* audio = _bootAudio.Get();
  if (_fsm.curState() == EState::MOVE) {
    _isMove = true;
    if (soundOn && audio) audio->Play();
    return;
  }
  _isMove = false;
  if (audio && (soundOn || audio->isPlaying())) audio->Stop();
}

void Role::OnMoveUpdate(EState, float deltaTime) {
  Transform* t = transform();
  const Vec3 p = GlideTowards(t->localPosition(), _targetPos, _moveSpeed * deltaTime);
  t->SetLocalPosition(p);
  if (!HasArrived(p, _targetPos)) return;
  // Rounding can leave the last step a hair short; the cell is exact.
  t->SetLocalPosition(_targetPos);
  _tile = _toTilePos;
  CheckMove();
}

void Role::Face(EDir dir) {
  const int index = static_cast<int>(dir);
  if (index < 0 || index > 3) return;
  const Sprite& s = _faceSprites[static_cast<size_t>(index)];
  if (SpriteRenderer* sr = _sr.Get(); sr && s) sr->sprite = s;
}

}  // namespace mg::pushbox
