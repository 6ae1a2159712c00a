#pragma once
#include "runtime/math.h"

namespace mg {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing was hit
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vec2 point;
  Vec2 normal;  // surface normal at the hit, facing the ray's origin
  float distance = 0;
  float fraction = 0;  // distance / the ray's length
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace mg
