#pragma once
// The 2D physics world of an engine: one Box2D world stepped once per fixed step. Around the
// step it moves bodies whose transforms were moved by code, writes the poses of moving bodies
// back to their transforms, and then delivers the contact and trigger calls collected during
// the step (and by fixtures that left the world since), in the order of the colliders'
// creation serials. Game code runs only outside Box2D's step, so creating, destroying or
// deactivating anything inside a contact call is safe.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/engine.h"
#include "runtime/layers.h"
#include "runtime/math.h"
#include "runtime/object.h"
#include "runtime/physics/collision2d.h"
#include "runtime/physics/contact_tracker.h"
#include "runtime/physics/raycast_hit2d.h"

class b2Body;
class b2Fixture;
class b2World;
struct b2BodyDef;

namespace mg {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D final : public EngineSystem {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // The engine's world, added when it has none. Install it before the first frame: a
  // system added while the engine walks its systems would only join at the next walk.
  static PhysicsWorld2D& Install(Engine& engine);
  // The current engine's world, installed on first use; null without an engine.
  static PhysicsWorld2D* Get();

  void FixedStep(float fixedDelta) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;

  // The collision matrix: which layers' colliders touch (every pair does by default).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  uint32_t GetLayerCollisionMask(int layer) const;

  // Moves bodies and colliders whose transforms were moved since the last step. The step
  // does this itself; queries do it first so that they see what was moved this frame.
  void SyncTransforms();

  // The first hit along direction within distance, among colliders on the mask's layers.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);
  // Every collider the ray crosses, nearest first, one hit per collider.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);
  // The most recently created collider containing the point (edges contain nothing).
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask);
  // Every collider containing the point, most recently created first.
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask);

  uint64_t stepCount() const { return stepCount_; }
  int bodyCount() const;
  size_t touchingPairCount() const { return contacts_.pairCount(); }
  // For diagnostics and benchmarks; game code goes through the components.
  b2World& box2d() { return *world_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class Callbacks;

  b2Body* CreateBody(const b2BodyDef& def);
  void DestroyBody(b2Body* body);
  void Add(Rigidbody2D* rb);
  void Remove(Rigidbody2D* rb);
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Refilter(int layer);
  void NoteDeparture() { ++departures_; }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
  // A static or kinematic body moved by its transform wakes what it now overlaps, or a
  // sleeping body would never notice it.
  void WakeOverlapping(b2Body* moved);
  void DeliverContacts();
  // Calls every receiver on self's side; true when any call was made.
  bool DeliverTo(const ContactEvent& e, Collider2D* self, Collider2D* other, bool selfIsA);
  bool Collides(int layerA, int layerB) const { return (matrix_[layerA] >> layerB) & 1u; }

  std::unique_ptr<Callbacks> callbacks_;
  std::unique_ptr<b2World> world_;
  ContactTracker contacts_;
  std::array<uint32_t, kLayerCount> matrix_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<ContactEvent> events_;
  Collision2D collision_;  // reused by every call: deliveries never nest
  bool delivering_ = false;
  // Counts colliders and bodies leaving the world or going away: while it stands still, every
  // pointer taken from the world before is still good, and contact delivery can skip its
  // re-checks.
  uint64_t departures_ = 0;
  uint64_t stepCount_ = 0;
};

}  // namespace mg
