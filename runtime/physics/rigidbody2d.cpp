/*
 * Ties a Box2D body to its object's transform and carries poses both ways around a step. Settings
 * live in def_ and are passed on when a body exists, so they can be set before there is one;
 * EnsureBody then builds the body from them. SyncBeforeStep takes moves made by code into the
 * body, and WriteToTransform takes the simulated pose back. Both record the pose and its version,
 * which is how a move by code is told from the body's own write.
 */
#include "runtime/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/physics/collider2d.h"
#include "runtime/physics/physics_world.h"

namespace mg {
namespace {

constexpr float kMinMass = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() { DestroyBody(false); }

// The pose is set while the body is still disabled, so its fixtures enter the broad phase at the
// new place and not at the old one.
void Rigidbody2D::OnEnable() {
  b2Body* body = EnsureBody();
  if (!body) return;
  // A pooled object comes back where its transform now is.
  Transform* t = gameObject()->transform();
  Vec3 p = t->position();
  body->SetTransform({p.x, p.y}, t->rotation() * kDeg2Rad);
  writtenPosition_ = {p.x, p.y};
  writtenDegrees_ = t->rotation();
  syncedPoseVersion_ = t->poseVersion();
  body->SetEnabled(true);
  // StartAsleep counts for the first enabling only; a body that comes back later is woken.
  if (enabledOnce_ || def_.sleepMode != RigidbodySleepMode2D::StartAsleep) body->SetAwake(true);
  enabledOnce_ = true;
}

// The body and its attached colliders are kept for the next OnEnable; only its motion is dropped.
void Rigidbody2D::OnDisable() {
  if (!body_) return;
  body_->SetEnabled(false);
  body_->SetLinearVelocity({0, 0});
  body_->SetAngularVelocity(0);
}

void Rigidbody2D::OnDestroy() { DestroyBody(true); }

// Also called by the velocity and force setters, so it can run before OnEnable; the body then
// waits disabled. Returns null when there is no engine or the world gives no body.
b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return body_;
  PhysicsWorld2D* world = PhysicsWorld2D::Get();
  if (!world) {
    LogError("physics: no engine for the body of \"" + gameObject()->name + "\"");
    return nullptr;
  }
  Transform* t = gameObject()->transform();
  Vec3 p = t->position();
  b2BodyDef def;
  def.type = ToBox2D(def_.bodyType);
  def.position.Set(p.x, p.y);
  def.angle = t->rotation() * kDeg2Rad;
  def.linearDamping = def_.drag;
  def.angularDamping = def_.angularDrag;
  def.fixedRotation = def_.freezeRotation;
  def.bullet = def_.bullet;
  def.gravityScale = def_.gravityScale;
  def.allowSleep = def_.sleepMode != RigidbodySleepMode2D::NeverSleep;
  def.awake = def_.sleepMode != RigidbodySleepMode2D::StartAsleep;
  def.enabled = false;  // OnEnable lets it in
  body_ = world->CreateBody(def);
  if (!body_) return nullptr;
  world_ = world;
  world_->Add(this);
  writtenPosition_ = {p.x, p.y};
  writtenDegrees_ = t->rotation();
  syncedPoseVersion_ = t->poseVersion();
  // Written as a negated comparison so that NaN, which compares false, is raised to the minimum
  // too.
  if (!(def_.mass >= kMinMass)) def_.mass = kMinMass;
  ApplyMass();
  // Colliders made before this body live on static bodies of their own until now.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true)) {
    // Leaves alone colliders outside the world, those already attached here, and those whose
    // nearest Rigidbody2D is another one.
    if (!c->inWorld() || c->attached_ == this || c->GetComponentInParent<Rigidbody2D>() != this) continue;
    c->RemoveFromWorld();
    c->AddToWorld();
  }
  return body_;
}

void Rigidbody2D::DestroyBody(bool rehomeColliders) {
  if (!body_) return;
  std::vector<Collider2D*> orphans;
  // The list is emptied first, so colliders_ holds no stale entries while the colliders are
  // detached and added again.
  orphans.swap(colliders_);
  for (Collider2D* c : orphans) c->ForgetBody();  // their fixtures go with the body
  world_->DestroyBody(body_);
  world_->Remove(this);
  // Cleared before any collider is added again. It also makes a second call return at once, as
  // when the destructor follows OnDestroy.
  body_ = nullptr;
  world_ = nullptr;
  if (!rehomeColliders) return;
  // Colliders that stay fall back to a body further up, or to static bodies of their own.
  for (Collider2D* c : orphans)
    if (Object::Resolve(c->GetId()) == c && c->WantsWorld()) c->AddToWorld();
}

void Rigidbody2D::DetachCollider(Collider2D* c) { std::erase(colliders_, c); }

// Must run after anything that makes Box2D recompute the mass from the fixtures, or the set mass
// is lost. Example: colliders giving mass 4 and inertia 2, with a set mass of 1, end with inertia
// 2 * 1/4 = 0.5 and the same centre.
void Rigidbody2D::ApplyMass() {
  if (!body_ || def_.bodyType != RigidbodyType2D::Dynamic) return;
  body_->ResetMassData();
  if (def_.useAutoMass) return;
  // Keep the colliders' distribution of mass (centre, inertia), scaled to the set mass.
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass > 0) {
    md.I *= def_.mass / md.mass;
  } else {
    // Zero inertia makes Box2D ignore torque, so such a body does not start turning.
    md.I = 0;
    md.center.SetZero();
  }
  md.mass = def_.mass;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (def_.bodyType == type) return;
  def_.bodyType = type;
  if (!body_) return;
  // Box2D resets the mass data on a type change, hence the ApplyMass below.
  body_->SetType(ToBox2D(type));
  ApplyMass();
}

// Under useAutoMass the live mass differs from def_.mass. Box2D holds zero for static and
// kinematic bodies, so those answer with the set value.
float Rigidbody2D::mass() const {
  if (body_ && def_.bodyType == RigidbodyType2D::Dynamic) return body_->GetMass();
  return def_.mass;
}

void Rigidbody2D::SetMass(float mass) {
  if (!(mass >= kMinMass)) {
    LogError("physics: the mass of \"" + gameObject()->name + "\" must be positive; it becomes " +
             std::to_string(kMinMass));
    mass = kMinMass;
  }
  def_.mass = mass;
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  def_.useAutoMass = on;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  def_.gravityScale = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
  // Negative drag becomes 0, and so does NaN, because std::max returns its first argument when the
  // comparison is false.
  def_.drag = std::max(0.0f, drag);
  if (body_) body_->SetLinearDamping(def_.drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  def_.angularDrag = std::max(0.0f, drag);
  if (body_) body_->SetAngularDamping(def_.angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  def_.freezeRotation = on;
  if (!body_) return;
  // This recomputes the mass from the fixtures, so the set mass is applied again afterwards.
  body_->SetFixedRotation(on);
  ApplyMass();
}

void Rigidbody2D::SetBullet(bool on) {
  def_.bullet = on;
  if (body_) body_->SetBullet(on);
}

// Choosing StartAsleep here does not put an existing body to sleep; it matters when the body is
// made and first enabled.
void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
  def_.sleepMode = mode;
  if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return {};
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

// Makes the body if needed, so a velocity set before the first OnEnable is not lost.
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (b2Body* b = EnsureBody()) b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = EnsureBody()) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

// With a body, this is the body's pose: a transform moved by code shows here only after the next
// sync.
Vec2 Rigidbody2D::position() const {
  if (!body_) return gameObject()->transform()->position().xy();
  const b2Vec2& p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : gameObject()->transform()->rotation();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return position();
  const b2Vec2& c = body_->GetWorldCenter();
  return {c.x, c.y};
}

// An impulse changes the velocity at once; a force is gathered and acts during the next step. Both
// wake the body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  b2Body* b = EnsureBody();
  if (!b) return;
  if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else b->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  b2Body* b = EnsureBody();
  if (!b) return;
  if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
  else b->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = EnsureBody();
  if (!b) return;
  if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque, true);
  else b->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
// Box2D also clears the velocities and gathered forces of a body put to sleep.
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::simulated() const { return body_ && body_->IsEnabled(); }

// Needs a body. The version check is the cheap way out; the pose comparison then filters out
// changes, such as scaling, that left position and rotation alone.
void Rigidbody2D::SyncBeforeStep() {
  // The version stays unrecorded while disabled; OnEnable reads the transform afresh.
  if (!body_->IsEnabled()) return;
  Transform* t = gameObject()->transform();
  uint32_t version = t->poseVersion();
  if (version == syncedPoseVersion_) return;
  syncedPoseVersion_ = version;
  Vec3 p = t->position();
  float degrees = t->rotation();
  if (p.x == writtenPosition_.x && p.y == writtenPosition_.y && degrees == writtenDegrees_) return;
  // Moved by code or a tween: the body jumps there.
  body_->SetTransform({p.x, p.y}, degrees * kDeg2Rad);
  writtenPosition_ = {p.x, p.y};
  writtenDegrees_ = degrees;
  if (def_.bodyType == RigidbodyType2D::Dynamic) body_->SetAwake(true);
  else world_->WakeOverlapping(body_);
}

void Rigidbody2D::WriteToTransform() {
  if (def_.bodyType == RigidbodyType2D::Static || !body_->IsAwake() || !body_->IsEnabled()) return;
  const b2Vec2& p = body_->GetPosition();
  const float degrees = body_->GetAngle() * kRad2Deg;
  // Exact comparison works because the written pose keeps the very floats read from the body, so a
  // body that did not move causes no transform write.
  const bool moved = p.x != writtenPosition_.x || p.y != writtenPosition_.y;
  const bool turned = degrees != writtenDegrees_;
  if (!moved && !turned) return;
  Transform* t = gameObject()->transform();
  const bool root = t->parent() == nullptr;
  if (moved) {
    // Without a parent, local and world pose are the same and no conversion is needed. The z is
    // carried over, since the body knows only x and y.
    if (root) t->SetLocalPosition({p.x, p.y, t->localPosition().z});
    // World z is the parent's plus the local one: reading the world position instead would
    // rebuild this transform's matrix (a sine and cosine) for every moving body every step.
    else t->SetPosition({p.x, p.y, t->parent()->localToWorld().tz + t->localPosition().z});
  }
  if (turned) {
    if (root) t->SetLocalRotation(degrees);
    else t->SetRotation(degrees);
  }
  writtenPosition_ = {p.x, p.y};
  writtenDegrees_ = degrees;
  // Read after both setters, so it includes their changes and the next SyncBeforeStep stops at its
  // version check.
  syncedPoseVersion_ = writtenPoseVersion_ = t->poseVersion();
}

}  // namespace mg
