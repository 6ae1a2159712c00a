#pragma once
// The shooter on the launch line: aims, fires the volley, catches the balls, gathers the
// add-ball blocks and hands the turn back.
#include <string>
#include <vector>

#include "brick_ball/scene_instance.h"
#include "runtime/component.h"
#include "runtime/math.h"

namespace mg {
class ParticleEmitter;
class TextMesh;
}  // namespace mg

namespace mg::brickball {

class Ball;
class BlockBase;
class GuideLine;

class Player : public Component, public SceneInstance<Player> {
 public:
  Ref<GuideLine> guideLine;
  Ref<GameObject> center;
  Vec3 nextPosition;
  std::vector<Ref<Ball>> activeBall;
  std::vector<Ref<Ball>> inBall;
  std::vector<Ref<BlockBase>> addBallBlock;
  bool isFirst = false;
  Ref<GameObject> shotRot;
  // Set while no volley is in flight, so a return (the all-clear calls one) has nothing to end.
  bool isReturnBall = true;
  Ref<ParticleEmitter> fxGet;
  Ref<TextMesh> textGetBallCount;
  std::vector<std::string> balls;  // ball templates, one per skin
  std::string selectBall;
  int ballMaxCount = 1;
  int ballCount = 1;
  // How fast the volley in flight runs: 1, then 2 and 3 when the player asks. The game's clock
  // runs that many times faster, so the physics takes more of its fixed steps per frame (never
  // longer ones) and the outcome is the one the volley has at its own speed.
  int volleySpeed = 1;
  static constexpr int kMaxVolleySpeed = 3;
  // Seconds a volley runs before a faster speed is offered.
  static constexpr float kSpeedUpAfter = 3;

  // Whether the volley in flight has run long enough, and can still go faster.
  bool CanSpeedUp() const;
  void SpeedUp();
  // Back to the normal speed (at the end of every volley).
  void ResetVolleySpeed();

  void SetData();
  void ShotBall();
  void SetNextPositionX(float posX);
  void ReturnBall();
  void ContinuePlayer();
  void RemoveActive(Ball* ball);
  // The launch point (the guide line's position).
  Vec3 LaunchPoint() const;

  Routine ContinuePlayerCo();

 private:
  Routine ShotBallCo();
  Routine CheckTurnCo();
  Routine ReadyPlayerCo();
  Routine ReturnBallCo();
  Routine GatherTail();
  void ApplyVolleySpeed();
  float volleyStart_ = 0;
};

}  // namespace mg::brickball
