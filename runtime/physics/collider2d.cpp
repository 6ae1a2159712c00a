/*
 * Keeps each collider's Box2D fixtures in step with its settings, transform and layer. Enabling
 * picks a body, the nearest rigidbody's or a static one of its own, then derives a frame that maps
 * local points into that body's space, builds pieces from it and makes one fixture per piece.
 * Later changes pass through Rebuild, either straight from a setter or from SyncBeforeStep, which
 * compares the transform with what was last seen. Leaving the world undoes this in reverse, and
 * fixtures_ and shapes_ must stay parallel throughout.
 */
#include "runtime/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "runtime/game_object.h"
#include "runtime/layers.h"
#include "runtime/log.h"
#include "runtime/physics/box2d_bridge.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody2d.h"

namespace mg {
namespace {

// Shared by all colliders and only ever counted up, so a serial is not reused after its collider
// is gone.
uint64_t g_nextSerial = 1;

// The lengths of the two mapped axes are the scales along them, and the larger one wins: scale (2,
// 3) gives 3.
float RadiusScale(const Affine2D& m) {
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

bool SameFrame(const Affine2D& x, const Affine2D& y) {
  // Recomputing a child's frame from a moved body gives slightly different floats; the tolerance
  // keeps that noise from causing a rebuild.
  constexpr float kEps = 1e-6f;
  return std::fabs(x.a - y.a) < kEps && std::fabs(x.b - y.b) < kEps && std::fabs(x.c - y.c) < kEps &&
         std::fabs(x.d - y.d) < kEps && std::fabs(x.tx - y.tx) < kEps && std::fabs(x.ty - y.ty) < kEps;
}

// Order matters: piece i is later written into fixture i, and ToBox2D casts by kind, so each
// position must match.
bool SameKinds(const std::vector<ColliderShape>& x, const std::vector<ColliderShape>& y) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i].kind != y[i].kind) return false;
  return true;
}

// Writes a piece into a Box2D shape of the matching kind.
void ToBox2D(const ColliderShape& s, b2Shape* out) {
  switch (s.kind) {
    case ColliderShape::Kind::Circle: {
      auto* c = static_cast<b2CircleShape*>(out);
      c->m_p = ToB2(s.points[0]);
      c->m_radius = s.radius;
      break;
    }
    case ColliderShape::Kind::Box:
      static_cast<b2PolygonShape*>(out)->SetAsBox(s.halfSize.x, s.halfSize.y, ToB2(s.points[0]), s.angle);
      break;
    case ColliderShape::Kind::Polygon: {
      b2Vec2 pts[ColliderShape::kMaxVertices];
      for (int i = 0; i < s.count; ++i) pts[i] = ToB2(s.points[i]);
      static_cast<b2PolygonShape*>(out)->Set(pts, s.count);
      break;
    }
    case ColliderShape::Kind::Edge:
      static_cast<b2EdgeShape*>(out)->SetTwoSided(ToB2(s.points[0]), ToB2(s.points[1]));
      break;
  }
}

}  // namespace

// Only stores settings; the collider has no body or fixtures until it is enabled.
Collider2D::Collider2D(Vec2 offset, bool isTrigger, const PhysicsMaterial2D& material, float density)
    : offset_(offset), isTrigger_(isTrigger), material_(material), density_(density), serial_(g_nextSerial++) {}

// RemoveFromWorld returns at once when the collider has already left, so running it again after
// OnDisable or OnDestroy does no harm.
Collider2D::~Collider2D() { RemoveFromWorld(); }

void Collider2D::OnEnable() { AddToWorld(); }
void Collider2D::OnDisable() { RemoveFromWorld(); }
void Collider2D::OnDestroy() {
  // Outside a frame the object goes at once, maybe from inside a contact call: the delivery
  // under way must notice, also when this collider had left the world already (disabled).
  if (!world_)
    if (Engine* engine = Engine::TryCurrent())
      if (auto* world = engine->GetSystem<PhysicsWorld2D>()) world->NoteDeparture();
  RemoveFromWorld();
}

void Collider2D::TakeLayer() {
  const int layer = gameObject()->layer;
  // The raw number is remembered, not the corrected one. Layer 40 collides as 0 but is seen as 40,
  // so the error is logged once instead of before every step.
  seenLayer_ = layer;
  layer_ = layer >= 0 && layer < kLayerCount ? layer : 0;
  if (layer != layer_)
    LogError("physics: \"" + gameObject()->name + "\" has no layer " + std::to_string(layer) +
             "; it collides as layer 0");
}

bool Collider2D::WantsWorld() const { return isActiveAndEnabled() && !IsDestroyRequested(); }

void Collider2D::AddToWorld() {
  if (world_) return;
  PhysicsWorld2D* world = PhysicsWorld2D::Get();
  if (!world) {
    LogError("physics: no engine for the collider on \"" + gameObject()->name + "\"");
    return;
  }
  Transform* t = gameObject()->transform();
  // With no rigidbody, or one that yields no body, the collider falls back to a static body at its
  // own pose.
  Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
  b2Body* body = rb ? rb->EnsureBody() : nullptr;
  if (body) {
    attached_ = rb;
    rb->AttachCollider(this);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = t->position();
    def.position.Set(p.x, p.y);
    def.angle = t->rotation() * kDeg2Rad;
    body = world->CreateBody(def);
    if (!body) return;
    ownBody_ = true;
  }
  world_ = world;
  body_ = body;
  world_->Add(this);

  TakeLayer();
  seenPoseVersion_ = t->poseVersion();
  // Must come after attached_ is set, because CurrentFrame chooses its reference space by it.
  frame_ = CurrentFrame();
  shapes_.clear();
  BuildShapes(frame_, RadiusScale(frame_), shapes_);
  CreateFixtures(shapes_);
  // The mass can depend on the colliders' fixtures, so it is applied once they exist.
  if (attached_) attached_->ApplyMass();
  if (ownBody_) world_->WakeOverlapping(body_);
}

void Collider2D::RemoveFromWorld() {
  if (!world_) return;
  // Fixtures go while their body still exists, and the mass is then worked out without them.
  // ForgetBody comes last because it clears the pointers these steps use.
  DestroyFixtures();
  if (attached_) {
    attached_->DetachCollider(this);
    attached_->ApplyMass();
  }
  if (ownBody_ && body_) world_->DestroyBody(body_);
  ForgetBody();
}

// Drops pointers without calling Box2D, so it also works when the body has already taken its
// fixtures with it. Remove needs world_, which is why that is cleared last.
void Collider2D::ForgetBody() {
  fixtures_.clear();
  shapes_.clear();
  body_ = nullptr;
  attached_ = nullptr;
  ownBody_ = false;
  if (world_) world_->Remove(this);
  world_ = nullptr;
}

Affine2D Collider2D::CurrentFrame() const {
  Transform* t = gameObject()->transform();
  // Here the body already carries the object's position and rotation, leaving only scale: with
  // scale (2, 3), local point (1, 1) lands at (2, 3) in body space.
  if (!attached_ || attached_->gameObject() == gameObject()) {
    Vec3 s = t->lossyScale();
    return {s.x, 0, 0, s.y, 0, 0, 0};
  }
  // The body's space is its transform's pose without its scale.
  Transform* bt = attached_->gameObject()->transform();
  Vec3 p = bt->position();
  float r = bt->rotation() * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  // Undoing the body's pose after the child's full transform gives body space. An unrotated body
  // at (5, 0) with an unscaled child at (7, 0) puts the child's origin at (2, 0).
  Affine2D pose{cs, sn, -sn, cs, p.x, p.y, 0};
  return pose.Inverse() * t->localToWorld();
}

void Collider2D::CreateFixtures(const std::vector<ColliderShape>& shapes) {
  b2FixtureDef def;
  def.friction = std::max(0.0f, material_.friction);
  def.restitution = std::max(0.0f, material_.bounciness);
  def.restitutionThreshold = std::max(0.0f, material_.bounceThreshold);
  def.density = std::max(0.0f, density_);
  def.isSensor = isTrigger_;
  // ColliderOf reads this back to get from a fixture in a contact to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // CreateFixture clones the shape it is given, so these three locals can be refilled for each
  // piece.
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2EdgeShape edge;
  for (const ColliderShape& s : shapes) {
    b2Shape* shape = s.kind == ColliderShape::Kind::Circle ? static_cast<b2Shape*>(&circle)
                     : s.kind == ColliderShape::Kind::Edge ? static_cast<b2Shape*>(&edge)
                                                           : static_cast<b2Shape*>(&polygon);
    ToBox2D(s, shape);
    def.shape = shape;
    fixtures_.push_back(body_->CreateFixture(&def));
  }
}

void Collider2D::DestroyFixtures() {
  if (!body_) return;
  for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
  fixtures_.clear();
}

void Collider2D::Rebuild(bool settingsChanged) {
  if (!world_ || !body_) return;
  frame_ = CurrentFrame();
  std::vector<ColliderShape> shapes;
  BuildShapes(frame_, RadiusScale(frame_), shapes);
  // ToBox2D writes geometry only, so changed settings such as the sensor flag need new fixtures
  // even if the kinds match.
  if (!settingsChanged && SameKinds(shapes, shapes_)) {
    for (size_t i = 0; i < shapes.size(); ++i) ToBox2D(shapes[i], fixtures_[i]->GetShape());
    // Re-placing the body at its own pose refreshes the pieces' boxes in the broad phase.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  } else {
    DestroyFixtures();
    CreateFixtures(shapes);
  }
  shapes_ = std::move(shapes);
  if (attached_) attached_->ApplyMass();
}

void Collider2D::ShapeChanged() { Rebuild(false); }

void Collider2D::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  Rebuild(true);  // touching pairs exit and enter again as the new kind
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  Rebuild(false);
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
  material_ = material;
  // Fixtures hold their own copies of these values, clamped at zero as in CreateFixtures.
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(std::max(0.0f, material_.friction));
    f->SetRestitution(std::max(0.0f, material_.bounciness));
    f->SetRestitutionThreshold(std::max(0.0f, material_.bounceThreshold));
  }
  if (!body_) return;
  // Contacts mix the two materials when they are made; touching ones mix again now.
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // The body may carry other colliders too; contacts that involve none of this one's fixtures
    // are left alone.
    if (ColliderOf(c->GetFixtureA()) != this && ColliderOf(c->GetFixtureB()) != this) continue;
    c->ResetFriction();
    c->ResetRestitution();
    c->ResetRestitutionThreshold();
  }
}

void Collider2D::SetDensity(float density) {
  density_ = density;
  // Box2D does not recompute a body's mass when a density changes, hence the ApplyMass call below.
  for (b2Fixture* f : fixtures_) f->SetDensity(std::max(0.0f, density_));
  if (attached_) attached_->ApplyMass();
}

void Collider2D::SyncBeforeStep() {
  if (gameObject()->layer != seenLayer_) {
    TakeLayer();
    // Existing contacts were filtered by the old layer; Refilter has Box2D check them again.
    for (b2Fixture* f : fixtures_) f->Refilter();
  }
  Transform* t = gameObject()->transform();
  uint32_t version = t->poseVersion();
  if (version == seenPoseVersion_) return;
  // Stored before the early return below, so a pose the body wrote is not examined again next
  // step.
  seenPoseVersion_ = version;
  // The body wrote this pose itself after the last step: nothing else changed.
  if (attached_ && attached_->writtenPoseVersion_ == version && attached_->gameObject() == gameObject()) return;
  if (ownBody_) {
    Vec3 p = t->position();
    float angle = t->rotation() * kDeg2Rad;
    const b2Vec2& at = body_->GetPosition();
    // Placing the body only when the pose really differs avoids waking its neighbours for a change
    // of scale alone.
    if (at.x != p.x || at.y != p.y || body_->GetAngle() != angle) {
      body_->SetTransform({p.x, p.y}, angle);
      world_->WakeOverlapping(body_);
    }
  }
  // A moved parent or a rigidbody's own motion can change the pose version while the frame stays
  // the same; then the fixtures are kept.
  if (!SameFrame(CurrentFrame(), frame_)) Rebuild(false);
}

Rect Collider2D::bounds() const {
  if (!body_ || fixtures_.empty()) return {};
  b2AABB box;
  box.lowerBound.SetZero();  // b2Vec2 starts uninitialised
  box.upperBound.SetZero();
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB piece;
      f->GetShape()->ComputeAABB(&piece, body_->GetTransform(), i);
      // The first piece replaces the zero box. Combining with it would stretch the bounds to the
      // world origin.
      if (first) box = piece;
      else box.Combine(piece);
      first = false;
    }
  }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

// Edge pieces never contain a point in Box2D, so only circles, boxes and polygons can answer true.
bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(worldPoint))) return true;
  return false;
}

}  // namespace mg
