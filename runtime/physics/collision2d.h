#pragma once
// What a contact call receives. Seen from the receiving object: `collider`, `rigidbody` and
// `gameObject` are the other side, `otherCollider` and `otherRigidbody` the receiver's own.
// Pointers are valid for the duration of the call.
#include <array>
#include <span>

#include "runtime/math.h"

namespace mg {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // points from the other collider towards the receiver
  float separation = 0;
  float normalImpulse = 0;
  float tangentImpulse = 0;
};

struct Collision2D {
  static constexpr int kMaxContacts = 8;

  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // The other side's velocity minus the receiver's, when the contact began (enter) or now.
  Vec2 relativeVelocity;

  // Enter calls carry the points of first touch; stay calls the current points; exit none.
  int contactCount() const;
  const ContactPoint2D& GetContact(int index) const;
  std::span<const ContactPoint2D> contacts() const;
  // The first contact's normal, pointing towards the receiver; zero without contacts.
  Vec2 normal() const { return GetContact(0).normal; }

 private:
  friend class PhysicsWorld2D;
  // Stay calls gather their points only when asked: most receivers never look.
  void Gather() const;

  mutable bool gathered_ = false;
  mutable int count_ = 0;
  mutable std::array<ContactPoint2D, kMaxContacts> points_{};
};

}  // namespace mg
