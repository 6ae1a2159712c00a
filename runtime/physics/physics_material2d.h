#pragma once
// Surface settings of a collider. Friction mixes as the geometric mean of both sides,
// bounciness as the larger of the two, the bounce threshold as the smaller.
namespace mg {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
  // Approach speed (units per second) below which a contact does not bounce. Box2D's own
  // default of 1 makes a slow ball stick to a wall; a ball that must keep its speed uses 0.
  float bounceThreshold = 1;
};

}  // namespace mg
