/*
 * Turns Box2D's begin and end reports, which come per fixture pair, into enter, stay and exit
 * events per collider pair. Begin and End count the touching fixture pairs under a key of the two
 * serials and note a transition when that count leaves zero or returns to it. Collect then replays
 * the transitions as events, or reports a stay, and drops the pairs that no longer touch.
 */
#include "runtime/physics/contact_tracker.h"

#include "runtime/physics/box2d_bridge.h"
#include "runtime/game_object.h"
#include "runtime/physics/collider2d.h"
#include "runtime/physics/rigidbody2d.h"

namespace mg {
namespace {

// Whether a stay of this side would reach anyone: it reports stays, and its object or its
// body's holds a component that takes stay calls.
bool HearsStays(const Collider2D* c) {
  if (!c->reportsStays()) return false;
  constexpr uint32_t kStay = Component::kStayListenerKind;
  if (c->gameObject()->MayHold(kStay)) return true;
  const Rigidbody2D* rb = c->attachedRigidbody();
  return rb && rb->gameObject()->MayHold(kStay);
}

}  // namespace

void ContactTracker::Begin(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  // The lower serial goes first, so either fixture order finds the same entry: colliders 7 and 3
  // are stored under {3, 7}.
  const bool swapped = cb->serial() < ca->serial();
  Collider2D* lo = swapped ? cb : ca;
  Collider2D* hi = swapped ? ca : cb;
  auto [it, inserted] = pairs_.try_emplace(Key{lo->serial(), hi->serial()});
  Pair& p = it->second;
  if (inserted) {
    p.a = lo;
    p.b = hi;
  }
  // Further pieces only raise the count. A two-piece collider landing on a floor takes touching
  // from 0 to 1 to 2 and makes one transition, with the snapshot of the first piece.
  if (p.touching++ > 0) return;
  p.rawA = lo;
  p.rawB = hi;
  ++p.transitions;
  p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  p.snapshot = {};
  if (p.trigger) return;

  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const int count = contact->GetManifold()->pointCount;
  // Box2D's world normal points from fixture A to fixture B, so it is turned round when B holds
  // the lower serial.
  b2Vec2 n = swapped ? -wm.normal : wm.normal;
  p.snapshot.normal = {n.x, n.y};
  p.snapshot.count = count;
  for (int i = 0; i < count && i < 2; ++i) {
    p.snapshot.points[i] = {wm.points[i].x, wm.points[i].y};
    p.snapshot.separations[i] = wm.separations[i];
  }
  const b2Body* bodyLo = (swapped ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
  const b2Body* bodyHi = (swapped ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
  b2Vec2 rv = bodyHi->GetLinearVelocity() - bodyLo->GetLinearVelocity();
  p.snapshot.relativeVelocity = {rv.x, rv.y};
}

void ContactTracker::End(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  Key key = ca->serial() < cb->serial() ? Key{ca->serial(), cb->serial()} : Key{cb->serial(), ca->serial()};
  auto it = pairs_.find(key);
  // An end without a counted begin is dropped, which keeps touching from going below zero.
  if (it == pairs_.end() || it->second.touching == 0) return;
  Pair& p = it->second;
  if (--p.touching > 0) return;
  ++p.transitions;
  // The colliders may be destroyed before the next Collect, so from here the pair is known only
  // through its Refs.
  p.rawA = p.rawB = nullptr;
}

void ContactTracker::Collect(std::vector<ContactEvent>& out) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.transitions == 0) {
      // Like the bodies themselves, a pair at rest on both sides stops reporting; so does a
      // pair whose sides both ignore stays or have nobody to hear them.
      if (p.touching > 0 && (HearsStays(p.rawA) || HearsStays(p.rawB)) &&
          (p.rawA->body_->IsAwake() || p.rawB->body_->IsAwake()))
        out.push_back({ContactPhase::Stay, p.trigger, p.a, p.b, p.rawA, p.rawB, {}});
    } else {
      // Transitions alternate, so the state at the last Collect fixes the first one: apart then,
      // with 3 transitions since, gives Enter, Exit, Enter. The pair keeps one snapshot, so both
      // enters carry the latest touch.
      ContactPhase next = p.touchingAtCollect ? ContactPhase::Exit : ContactPhase::Enter;
      for (int i = 0; i < p.transitions; ++i) {
        const ContactSnapshot snapshot = next == ContactPhase::Enter ? p.snapshot : ContactSnapshot{};
        out.push_back({next, p.trigger, p.a, p.b, nullptr, nullptr, snapshot});
        next = next == ContactPhase::Enter ? ContactPhase::Exit : ContactPhase::Enter;
      }
      p.transitions = 0;
    }
    p.touchingAtCollect = p.touching > 0;
    // Erased only after its exit has been appended above.
    if (p.touching == 0) it = pairs_.erase(it);
    else ++it;
  }
}

}  // namespace mg
