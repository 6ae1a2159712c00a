#pragma once
// Conversions between our types and Box2D's, for the physics sources only.
#include <box2d/box2d.h>

#include "runtime/math.h"

namespace mg {

class Collider2D;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Every fixture of ours carries its collider.
inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace mg
