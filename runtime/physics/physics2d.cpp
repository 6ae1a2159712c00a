/*
 * Forwards each static call to the physics world of the current engine. All go through one lookup,
 * which logs an error when there is no engine; getters and queries then give a neutral result and
 * the other calls do nothing. No state is kept here, so settings belong to the world they were
 * made on.
 */
#include "runtime/physics/physics2d.h"

#include "runtime/log.h"
#include "runtime/physics/physics_world.h"

namespace mg::Physics2D {
namespace {

PhysicsWorld2D* World() {
  // Get adds the world to the engine on first use, so a null result means that there is no current
  // engine.
  PhysicsWorld2D* w = PhysicsWorld2D::Get();
  if (!w) LogError("physics: used without an engine");
  return w;
}

}  // namespace

Vec2 gravity() {
  PhysicsWorld2D* w = World();
  return w ? w->gravity() : Vec2{};
}

void SetGravity(Vec2 g) {
  if (PhysicsWorld2D* w = World()) w->SetGravity(g);
}

bool queriesHitTriggers() {
  PhysicsWorld2D* w = World();
  return w ? w->queriesHitTriggers : true;
}

void SetQueriesHitTriggers(bool on) {
  if (PhysicsWorld2D* w = World()) w->queriesHitTriggers = on;
}

void SyncTransforms() {
  if (PhysicsWorld2D* w = World()) w->SyncTransforms();
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld2D* w = World()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld2D* w = World();
  // Without a world no layer pair counts as ignored.
  return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  PhysicsWorld2D* w = World();
  return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  PhysicsWorld2D* w = World();
  return w ? w->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask) {
  PhysicsWorld2D* w = World();
  return w ? w->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask) {
  PhysicsWorld2D* w = World();
  return w ? w->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

}  // namespace mg::Physics2D
