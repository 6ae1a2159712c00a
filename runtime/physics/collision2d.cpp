/*
 * Finds the contact points behind one contact call and keeps them in the record, so that repeated
 * reads need no new search. The accessors share a flag, a count and a buffer; the first to find
 * the flag unset runs Gather, which walks the contacts of the receiver's body.
 */
#include "runtime/physics/collision2d.h"

#include "runtime/physics/box2d_bridge.h"
#include "runtime/physics/collider2d.h"

namespace mg {

int Collision2D::contactCount() const {
  if (!gathered_) Gather();
  return count_;
}

const ContactPoint2D& Collision2D::GetContact(int index) const {
  static const ContactPoint2D kNone{};
  if (!gathered_) Gather();
  return index >= 0 && index < count_ ? points_[index] : kNone;
}

std::span<const ContactPoint2D> Collision2D::contacts() const {
  if (!gathered_) Gather();
  return {points_.data(), static_cast<size_t>(count_)};
}

void Collision2D::Gather() const {
  gathered_ = true;
  count_ = 0;
  if (!collider || !otherCollider || !otherCollider->body_) return;
  for (const b2ContactEdge* edge = otherCollider->body_->GetContactList(); edge; edge = edge->next) {
    const b2Contact* c = edge->contact;
    if (!c->IsTouching()) continue;
    const Collider2D* fa = ColliderOf(c->GetFixtureA());
    const Collider2D* fb = ColliderOf(c->GetFixtureB());
    bool selfIsA;
    if (fa == otherCollider && fb == collider) selfIsA = true;
    else if (fb == otherCollider && fa == collider) selfIsA = false;
    else continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    const b2Manifold* m = c->GetManifold();
    // Box2D's normal runs from fixture A to fixture B. When the receiver is A it is turned round,
    // so (1, 0) becomes (-1, 0), away from the other side.
    b2Vec2 n = selfIsA ? -wm.normal : wm.normal;
    for (int i = 0; i < m->pointCount && count_ < kMaxContacts; ++i)
      points_[count_++] = {{wm.points[i].x, wm.points[i].y}, {n.x, n.y}, wm.separations[i], m->points[i].normalImpulse,
                           m->points[i].tangentImpulse};
  }
}

}  // namespace mg
