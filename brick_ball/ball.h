#pragma once
// One ball of a volley: launched along the shot direction, armed by its first touch, caught by
// the catch zone. It keeps its speed, and a ball that only bounces between the side walls is
// turned gently downwards so that every volley ends by itself.
#include "runtime/component.h"

namespace mg {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace mg

namespace mg::brickball {

class Ball : public Component {
 public:
  Ref<Rigidbody2D> rb;
  Ref<CircleCollider2D> circle;
  bool isFirst = false;
  float speed = 1;
  bool isReset = true;
  int damage = 1;
  Ref<SpriteRenderer> spriteBall;
  bool _isDestoryOn = false;
  // Touches of the side walls since the ball last touched anything else.
  int sideBounces = 0;

  // The speed an impulse of `speed` gives (the body's mass makes it so).
  static constexpr float kLaunchSpeed = 14;
  static constexpr int kMaxSideBounces = 6;
  // Below this angle from the horizontal a ball counts as crossing sideways.
  static constexpr float kFlatDegrees = 12;

  void SetData(int damage);
  void MoveBall();
  void ReturnBall();
  void Reset();

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override { Catch(other); }
  void OnTriggerStay2D(Collider2D* other) override { Catch(other); }

 private:
  void Catch(Collider2D* other);
  void GlideHome(float seconds);
  void KeepMoving(bool sideWall);
};

}  // namespace mg::brickball
