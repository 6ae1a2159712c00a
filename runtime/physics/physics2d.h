#pragma once
// Static views of the current engine's physics world, in the manner the games are written
// against. Masks are bit sets of layers (LayerMask::GetMask); the default leaves out the
// "Ignore Raycast" layer.
#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/layers.h"
#include "runtime/math.h"
#include "runtime/physics/raycast_hit2d.h"

namespace mg {

class Collider2D;

namespace Physics2D {

constexpr uint32_t kIgnoreRaycastLayer = 2;
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vec2 gravity();
void SetGravity(Vec2 g);
// Whether ray casts and point tests see trigger colliders (they do by default).
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);

// Queries and the step sync moved transforms themselves; this is for code that reads bodies.
void SyncTransforms();

void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                     uint32_t layerMask = kDefaultRaycastLayers);
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                     uint32_t layerMask = kDefaultRaycastLayers);
// The collider under a world point (the topmost by creation when several overlap); the event
// system sends world pointer events to its object when no UI target takes the pointer.
Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);

}  // namespace Physics2D
}  // namespace mg
