#pragma once
// Base of the 2D colliders. A collider lives on the nearest Rigidbody2D up its hierarchy, or,
// without one, on a static body of its own that follows its transform. Its shapes are built in
// world units from its settings and its transform's scale, and rebuilt when either changes.
// A collider's layer is its object's layer.
#include <cstdint>
#include <vector>

#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/physics/collider_shape.h"
#include "runtime/physics/physics_material2d.h"
#include "runtime/transform.h"

class b2Body;
class b2Fixture;

namespace mg {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  const PhysicsMaterial2D& sharedMaterial() const { return material_; }
  void SetSharedMaterial(const PhysicsMaterial2D& material);
  // Used for the body's mass only when the body computes its mass from its colliders.
  float density() const { return density_; }
  void SetDensity(float density);

  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // Creation order of colliders; contact calls are delivered in this order.
  uint64_t serial() const { return serial_; }
  // Whether the collider takes part in the physics world now.
  bool inWorld() const { return world_ != nullptr; }
  // Convex pieces in the world (0 when degenerate or not in the world).
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }
  // World-space box around the shapes; empty when not in the world.
  Rect bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // Whether this collider's side gets stay calls (collision and trigger) while a pair keeps
  // touching; enter and exit always come. Objects that ignore stays turn them off: a pair is
  // reported only while one side listens, so a settled pile of such colliders costs no calls.
  bool reportsStays() const { return reportsStays_; }
  void SetReportsStays(bool on) { reportsStays_ = on; }

 protected:
  Collider2D(Vec2 offset, bool isTrigger, const PhysicsMaterial2D& material, float density);

  // Appends the collider's pieces, each local point mapped through `map` into the space of
  // the body; radii scale by `radiusScale`.
  virtual void BuildShapes(const Affine2D& map, float radiusScale, std::vector<ColliderShape>& out) const = 0;
  // Shape setters of the derived colliders call this.
  void ShapeChanged();
  // The point of the collider's own space where `offset` lands.
  static Vec2 Map(const Affine2D& m, Vec2 p) { return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld2D;
  friend class Rigidbody2D;
  friend class ContactTracker;
  friend struct Collision2D;

  void AddToWorld();
  void RemoveFromWorld();
  // The body went away with its fixtures (its Rigidbody2D was destroyed).
  void ForgetBody();
  // Called before each step: layer changes, moves of an own body, scale or offset changes.
  void SyncBeforeStep();
  // Rebuilds the fixtures; in place when the pieces keep their kinds, so touching contacts
  // go on without an exit and a new enter.
  void Rebuild(bool settingsChanged);
  Affine2D CurrentFrame() const;
  void CreateFixtures(const std::vector<ColliderShape>& shapes);
  void DestroyFixtures();
  bool WantsWorld() const;
  void TakeLayer();

  Vec2 offset_;
  bool isTrigger_ = false;
  bool reportsStays_ = true;
  PhysicsMaterial2D material_;
  float density_ = 1;
  uint64_t serial_ = 0;

  PhysicsWorld2D* world_ = nullptr;
  Rigidbody2D* attached_ = nullptr;
  b2Body* body_ = nullptr;
  bool ownBody_ = false;
  std::vector<b2Fixture*> fixtures_;
  std::vector<ColliderShape> shapes_;
  Affine2D frame_{};
  int layer_ = 0;      // the layer the world filters by (0..31)
  int seenLayer_ = 0;  // the object's layer as last seen
  uint32_t seenPoseVersion_ = 0;
  int worldSlot_ = -1;
};

}  // namespace mg
