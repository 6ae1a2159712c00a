/*
 * Runs the Box2D world for the engine. A fixed step syncs the transforms in, steps, writes the
 * bodies back and then delivers the contacts recorded on the way to the components of both sides.
 * Contact calls may destroy or disable objects, so departures_ counts removals and tells delivery
 * when the pointers it holds must be looked up again. Ray casts and point tests sync the
 * transforms first too, and a matrix of layer masks decides which colliders may touch.
 */
#include "runtime/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/physics/box2d_bridge.h"
#include "runtime/physics/collider2d.h"
#include "runtime/physics/collision2d.h"
#include "runtime/physics/rigidbody2d.h"

namespace mg {
namespace {

// Box2D casts between two end points, so an endless ray is cut to this length.
constexpr float kMaxRayDistance = 1e5f;
constexpr float kPointQueryMargin = 1e-4f;

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// Reads the object's layer directly, while contact filtering uses the collider's own layer_. A
// layer outside 0..31 is on no mask, and the check keeps the shift in range.
bool OnMask(const Collider2D* c, uint32_t mask) {
  int layer = c->gameObject()->layer;
  return ValidLayer(layer) && ((mask >> layer) & 1u);
}

}  // namespace

// Forwards Box2D's callbacks. Begin and end run while the world may be locked, so they only record
// in contacts_; components are called later, from DeliverContacts.
class PhysicsWorld2D::Callbacks final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Callbacks(PhysicsWorld2D& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world_.ShouldCollide(a, b); }
  void BeginContact(b2Contact* contact) override { world_.contacts_.Begin(contact); }
  void EndContact(b2Contact* contact) override { world_.contacts_.End(contact); }

 private:
  PhysicsWorld2D& world_;
};

PhysicsWorld2D::PhysicsWorld2D()
    : callbacks_(std::make_unique<Callbacks>(*this)), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
  // Each row is one layer's mask of the layers it collides with; all pairs collide at first.
  matrix_.fill(kAllLayers);
  world_->SetContactListener(callbacks_.get());
  world_->SetContactFilter(callbacks_.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Normally every object is gone by now; any component still here forgets its world.
  world_->SetContactListener(nullptr);
  // Walks a copy, so a change to colliders_ on the way cannot upset the loop. Clearing the back
  // pointers keeps components that outlive the world from reaching into it.
  for (Collider2D* c : std::vector<Collider2D*>(colliders_)) {
    c->world_ = nullptr;
    c->ForgetBody();
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->world_ = nullptr;
    rb->body_ = nullptr;
    rb->colliders_.clear();
    rb->worldSlot_ = -1;
  }
}

// Adds the world on first use; later calls for the same engine return that one.
PhysicsWorld2D& PhysicsWorld2D::Install(Engine& engine) {
  if (auto* w = engine.GetSystem<PhysicsWorld2D>()) return *w;
  return *engine.AddSystem(std::make_unique<PhysicsWorld2D>());
}

// Null only when there is no current engine; otherwise the world is made on demand.
PhysicsWorld2D* PhysicsWorld2D::Get() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &Install(*engine) : nullptr;
}

Vec2 PhysicsWorld2D::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

int PhysicsWorld2D::bodyCount() const { return world_->GetBodyCount(); }

// ---- bodies and colliders -----------------------------------------------------------------

b2Body* PhysicsWorld2D::CreateBody(const b2BodyDef& def) {
  // Box2D does not allow bodies to be made while it steps, so callers must be ready for null.
  if (world_->IsLocked()) {
    LogError("physics: a body cannot be made during the step");
    return nullptr;
  }
  return world_->CreateBody(&def);
}

void PhysicsWorld2D::DestroyBody(b2Body* body) {
  if (world_->IsLocked()) {
    LogError("physics: a body cannot be removed during the step");
    return;
  }
  world_->DestroyBody(body);
}

void PhysicsWorld2D::Add(Rigidbody2D* rb) {
  rb->worldSlot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
}

// Fills the gap with the last entry, so removal takes constant time but does not keep the order:
// taking slot 1 of 4 moves the entry of slot 3 there. The slot of rb is cleared last, because rb
// may itself be the last entry and would get its slot written back.
void PhysicsWorld2D::Remove(Rigidbody2D* rb) {
  ++departures_;
  int slot = rb->worldSlot_;
  if (slot < 0 || slot >= static_cast<int>(bodies_.size()) || bodies_[slot] != rb) return;
  bodies_[slot] = bodies_.back();
  bodies_[slot]->worldSlot_ = slot;
  bodies_.pop_back();
  rb->worldSlot_ = -1;
}

void PhysicsWorld2D::Add(Collider2D* c) {
  c->worldSlot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
}

void PhysicsWorld2D::Remove(Collider2D* c) {
  // Counted even when the collider is not listed, so a delivery in progress looks its pointers up
  // again.
  ++departures_;
  int slot = c->worldSlot_;
  if (slot < 0 || slot >= static_cast<int>(colliders_.size()) || colliders_[slot] != c) return;
  colliders_[slot] = colliders_.back();
  colliders_[slot]->worldSlot_ = slot;
  colliders_.pop_back();
  c->worldSlot_ = -1;
}

// Replaces Box2D's category and group filtering with the layer matrix. A fixture without a
// collider collides with everything.
bool PhysicsWorld2D::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  return !ca || !cb || Collides(ca->layer_, cb->layer_);
}

// Wakes the sleeping dynamic bodies around a moved body, since Box2D does not simulate sleeping
// ones until something wakes them. Only bounding boxes are compared, so a close neighbour that
// does not touch may wake too.
void PhysicsWorld2D::WakeOverlapping(b2Body* moved) {
  struct Waker final : b2QueryCallback {
    b2Body* self = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      b2Body* b = f->GetBody();
      if (b != self && b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
      return true;
    }
  } waker;
  waker.self = moved;
  for (b2Fixture* f = moved->GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, moved->GetTransform(), i);
      world_->QueryAABB(&waker, box);
    }
}

// ---- collision matrix ---------------------------------------------------------------------

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    LogError("physics: no layer pair " + std::to_string(layerA) + ", " + std::to_string(layerB));
    return;
  }
  if (ignore) {
    // Both rows change together to keep the matrix symmetric: ignoring layers 3 and 5 clears bit 5
    // in row 3 and bit 3 in row 5. Collides may then be asked in either order.
    matrix_[layerA] &= ~(1u << layerB);
    matrix_[layerB] &= ~(1u << layerA);
  } else {
    matrix_[layerA] |= 1u << layerB;
    matrix_[layerB] |= 1u << layerA;
  }
  // Contacts that already exist keep their old filter result until their fixtures are flagged, so
  // a change of the matrix alone would not separate touching pairs.
  Refilter(layerA);
  if (layerB != layerA) Refilter(layerB);
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // An unknown layer reads as not ignored, though GetLayerCollisionMask gives it an empty mask.
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return !Collides(layerA, layerB);
}

uint32_t PhysicsWorld2D::GetLayerCollisionMask(int layer) const { return ValidLayer(layer) ? matrix_[layer] : 0; }

void PhysicsWorld2D::Refilter(int layer) {
  for (Collider2D* c : colliders_)
    if (c->layer_ == layer)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld2D::FixedStep(float fixedDelta) {
  // A nested step would refill events_ while DeliverContacts is still walking it.
  if (delivering_) {
    LogError("physics: a step was asked for inside a contact call; it is skipped");
    return;
  }
  // Written this way round so that NaN is turned away along with zero and negative times.
  if (!(fixedDelta > 0)) return;
  SyncTransforms();
  world_->Step(fixedDelta, velocityIterations, positionIterations);
  ++stepCount_;
  // Done before delivery, so contact calls find the transforms where the step left the bodies.
  for (Rigidbody2D* rb : bodies_) rb->WriteToTransform();
  DeliverContacts();
}

void PhysicsWorld2D::SyncTransforms() {
  // Indexes with the size read on each pass stay valid if a sync makes either list grow.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->SyncBeforeStep();
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncBeforeStep();
}

void PhysicsWorld2D::DeliverContacts() {
  events_.clear();
  contacts_.Collect(events_);
  if (events_.empty()) return;
  delivering_ = true;
  const uint64_t collected = departures_;
  for (const ContactEvent& e : events_) {
    // The raw pointers of a stay hold only while nothing has left since Collect. After a
    // departure, and for enters and exits, the Refs are resolved through the object table instead.
    const bool raw = e.phase == ContactPhase::Stay && departures_ == collected;
    Collider2D* a = raw ? e.rawA : e.a.Get();
    Collider2D* b = raw ? e.rawB : e.b.Get();
    if (!a || !b) continue;  // a side that is gone has nobody to tell
    // The calls on a's side may destroy either collider, so b's side is told only if both still
    // resolve.
    const uint64_t before = departures_;
    DeliverTo(e, a, b, true);
    if (departures_ != before) {
      a = e.a.Get();
      b = e.b.Get();
      if (!a || !b) continue;
    }
    DeliverTo(e, b, a, false);
  }
  delivering_ = false;
}

// Tells one side of a pair about the event, first the components of the collider's object, then
// those of its body's object. Returns whether a component was called.
bool PhysicsWorld2D::DeliverTo(const ContactEvent& e, Collider2D* self, Collider2D* other, bool selfIsA) {
  // A collider disabled by an earlier call of this delivery has left the world: it touches
  // nothing any more (its exit comes with the next step), and it has no body to ask. A side
  // that ignores stays gets none, though the other side may.
  if (e.phase == ContactPhase::Stay && (!self->body_ || !other->body_ || !self->reportsStays_)) return false;
  Rigidbody2D* rb = self->attachedRigidbody();
  GameObject* own = self->gameObject();
  // The second entry stays null when the body sits on the collider's own object, so its components
  // are not called twice.
  GameObject* owners[2] = {own, rb && rb->gameObject() != own ? rb->gameObject() : nullptr};
  // Nobody on this side listens (a wall, a floor) or, for a stay, listens for stays: no record
  // to fill, no components to walk.
  const uint32_t kListener =
      e.phase == ContactPhase::Stay ? Component::kStayListenerKind : Component::kContactListenerKind;
  if (!own->MayHold(kListener) && !(owners[1] && owners[1]->MayHold(kListener))) return false;
  // One record serves every receiver on this side; its points are gathered once, if asked.
  Collision2D& col = collision_;
  if (!e.trigger) {
    col.gathered_ = false;
    col.count_ = 0;
    col.relativeVelocity = {};
    // The receiver wants the normal pointing towards itself. For a, the stored a-to-b normal is
    // negated and the velocity, b's minus a's, is kept; for b it is the other way round.
    const float sign = selfIsA ? -1.0f : 1.0f;  // the snapshot looks from a towards b
    if (e.phase == ContactPhase::Enter) {
      const ContactSnapshot& s = e.snapshot;
      col.relativeVelocity = s.relativeVelocity * -sign;
      col.gathered_ = true;
      col.count_ = s.count;
      for (int i = 0; i < s.count; ++i) col.points_[i] = {s.points[i], s.normal * sign, s.separations[i], 0, 0};
    } else if (e.phase == ContactPhase::Stay) {
      b2Vec2 rv = other->body_->GetLinearVelocity() - self->body_->GetLinearVelocity();
      col.relativeVelocity = {rv.x, rv.y};
    } else {
      // An exit counts as gathered with no points, so nothing is looked up for a pair that has
      // parted.
      col.gathered_ = true;
    }
  }

  // Refs and ids can still be looked up after a call has destroyed what they name; the raw
  // pointers cannot.
  const Ref<Collider2D>& selfRef = selfIsA ? e.a : e.b;
  const Ref<Collider2D>& otherRef = selfIsA ? e.b : e.a;
  const ObjectId ownerIds[2] = {owners[0]->GetId(), owners[1] ? owners[1]->GetId() : ObjectId{}};
  uint64_t seen = departures_;
  bool called = false;
  // After a call that destroyed or deactivated something (this side, the other, either owner)
  // every pointer is looked up again; false when a side is gone.
  auto refresh = [&](int o) {
    if (departures_ == seen) return true;
    seen = departures_;
    self = selfRef.Get();
    other = otherRef.Get();
    if (!self || !other) return false;
    owners[o] = static_cast<GameObject*>(Object::Resolve(ownerIds[o]));
    rb = self->attachedRigidbody();
    return true;
  };
  for (int o = 0; o < 2 && !ownerIds[o].IsNull(); ++o) {
    // A lookup fails only after a departure, and that takes an earlier call, so true is the right
    // answer.
    if (!refresh(o)) return true;
    if (!owners[o]) continue;
    // Components added by a call start with the next delivery.
    const size_t count = owners[o]->components().size();
    for (size_t i = 0; i < count; ++i) {
      if (!refresh(o)) return true;
      if (!owners[o]) break;
      const auto& list = owners[o]->components();
      // A call may also have removed components, leaving the list shorter than the count taken
      // before the loop.
      if (i >= list.size()) break;
      Component* comp = list[i].get();
      // The collider and its body have nothing to do with their own calls.
      if (!comp->listensForContacts() || comp == self || comp == rb) continue;
      if (e.phase == ContactPhase::Stay && !comp->listensForStays()) continue;
      // Checked just before each call, because an earlier receiver may have disabled this
      // component or deactivated its object.
      if (comp->IsDestroyRequested() || !comp->enabled() || !owners[o]->activeInHierarchy()) continue;
      called = true;
      if (e.trigger) {
        switch (e.phase) {
          case ContactPhase::Enter: comp->OnTriggerEnter2D(other); break;
          case ContactPhase::Stay: comp->OnTriggerStay2D(other); break;
          case ContactPhase::Exit: comp->OnTriggerExit2D(other); break;
        }
        continue;
      }
      // Set again for each receiver, since a refresh may have changed the pointers.
      col.collider = other;
      col.otherCollider = self;
      col.rigidbody = other->attachedRigidbody();
      col.otherRigidbody = rb;
      col.gameObject = other->gameObject();
      col.transform = col.gameObject->transform();
      switch (e.phase) {
        case ContactPhase::Enter: comp->OnCollisionEnter2D(col); break;
        case ContactPhase::Stay: comp->OnCollisionStay2D(col); break;
        case ContactPhase::Exit: comp->OnCollisionExit2D(col); break;
      }
    }
  }
  return called;
}

// ---- queries ------------------------------------------------------------------------------

namespace {

// Gathers ray hits in one of two modes: the nearest only, or with `all` one hit for each collider.
struct RayCollector final : b2RayCastCallback {
  uint32_t mask = 0;
  bool hitTriggers = true;
  bool all = false;
  float length = 0;
  std::vector<RaycastHit2D> hits;

  // The return value steers Box2D: -1 skips the fixture, the fraction cuts the ray at this hit,
  // and 1 goes on with the full length. Fixtures do not arrive in order of distance.
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(f);
    if (!c || !OnMask(c, mask) || (f->IsSensor() && !hitTriggers)) return -1;
    RaycastHit2D hit;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = c->gameObject()->transform();
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.fraction = fraction;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a ray 20 long is a distance of 5.
    hit.distance = fraction * length;
    if (!all) {
      if (hits.empty()) hits.push_back(hit);
      else if (fraction < hits[0].fraction ||
               (fraction == hits[0].fraction && c->serial() < hits[0].collider->serial()))
        hits[0] = hit;
      // Cutting the ray lets Box2D pass over whatever lies farther. After a hit at 0.6, one at 0.3
      // replaces it and the rest of the search ends at 0.3; on a tie the older collider wins.
      return fraction;
    }
    // A collider of several pieces counts once, at its nearest piece.
    for (RaycastHit2D& h : hits)
      if (h.collider == c) {
        if (fraction < h.fraction) h = hit;
        return 1;
      }
    hits.push_back(hit);
    return 1;
  }
};

void CastRay(RayCollector& rays, const b2World& world, Vec2 origin, Vec2 direction, float distance, uint32_t mask,
             bool hitTriggers) {
  Vec2 dir = direction.Normalized();
  // Infinity and NaN both become the longest ray.
  float length = std::isfinite(distance) ? std::min(distance, kMaxRayDistance) : kMaxRayDistance;
  // Without a direction or a positive length no ray is cast and hits stays empty, which callers
  // read as a miss.
  if (dir.SqrLength() == 0 || !(length > 0)) return;
  rays.mask = mask;
  rays.hitTriggers = hitTriggers;
  rays.length = length;
  Vec2 end = origin + dir * length;
  world.RayCast(&rays, {origin.x, origin.y}, {end.x, end.y});
}

}  // namespace

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  SyncTransforms();
  RayCollector rays;
  CastRay(rays, *world_, origin, direction, distance, layerMask, queriesHitTriggers);
  return rays.hits.empty() ? RaycastHit2D{} : rays.hits[0];
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  SyncTransforms();
  RayCollector rays;
  rays.all = true;
  CastRay(rays, *world_, origin, direction, distance, layerMask, queriesHitTriggers);
  // Nearest first; equal fractions go by creation order, so the result does not depend on how
  // Box2D walks its tree.
  std::sort(rays.hits.begin(), rays.hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    return x.collider->serial() < y.collider->serial();
  });
  return std::move(rays.hits);
}

// Finds candidates with a tiny box query, then tests the point against each shape itself. Edge
// shapes have no inside, so edge colliders are not found here.
std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  struct Query final : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask = 0;
    bool hitTriggers = true;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!c || !OnMask(c, mask) || (f->IsSensor() && !hitTriggers)) return true;
      // A point where two pieces of one collider overlap is reported by both, so a collider
      // already found is not added again.
      if (f->TestPoint(p) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
      return true;
    }
  } query;
  SyncTransforms();
  query.p = {point.x, point.y};
  query.mask = layerMask;
  query.hitTriggers = queriesHitTriggers;
  b2AABB box;
  // The margin gives the box a little size around the point; it widens only the search, not the
  // exact test.
  box.lowerBound = {point.x - kPointQueryMargin, point.y - kPointQueryMargin};
  box.upperBound = {point.x + kPointQueryMargin, point.y + kPointQueryMargin};
  world_->QueryAABB(&query, box);
  // Later objects are usually drawn over earlier ones, so they answer first.
  std::sort(query.found.begin(), query.found.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->serial() > y->serial(); });
  return std::move(query.found);
}

// The list is sorted by falling serial, so its front is the collider created last.
Collider2D* PhysicsWorld2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace mg
