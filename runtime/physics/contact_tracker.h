#pragma once
// Touching collider pairs and what happened to them since the last delivery. Box2D reports
// begin and end per fixture pair, during the step and also outside it (a fixture destroyed or
// a body disabled by game code); pairs are counted per collider pair so that a collider made
// of several pieces enters and exits once.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "runtime/math.h"
#include "runtime/object.h"

class b2Contact;

namespace mg {

class Collider2D;

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

// The first touch of a pair, seen from its lower-serial collider `a`.
struct ContactSnapshot {
  Vec2 normal;  // from a towards b
  Vec2 points[2];
  float separations[2]{};
  int count = 0;
  Vec2 relativeVelocity;  // b's velocity minus a's
};

struct ContactEvent {
  ContactPhase phase = ContactPhase::Stay;
  bool trigger = false;
  Ref<Collider2D> a;  // lower creation serial
  Ref<Collider2D> b;
  // Stay only: still valid while no collider has left the world since Collect.
  Collider2D* rawA = nullptr;
  Collider2D* rawB = nullptr;
  ContactSnapshot snapshot;  // Enter only
};

class ContactTracker {
 public:
  void Begin(b2Contact* contact);
  void End(b2Contact* contact);
  // Appends, in the order of the pairs' serials, what each pair did since the last call:
  // its enters and exits in the order they happened, or a stay while it keeps touching, one
  // side is awake and one side reports stays. Touching pairs with nothing to report are left
  // out.
  void Collect(std::vector<ContactEvent>& out);
  size_t pairCount() const { return pairs_.size(); }
  void Clear() { pairs_.clear(); }

 private:
  struct Pair {
    Ref<Collider2D> a, b;
    Collider2D* rawA = nullptr;  // valid while touching > 0: touching colliders have fixtures
    Collider2D* rawB = nullptr;
    int touching = 0;
    int transitions = 0;  // enters and exits since the last Collect, alternating
    bool touchingAtCollect = false;
    bool trigger = false;
    ContactSnapshot snapshot;
  };
  using Key = std::pair<uint64_t, uint64_t>;
  std::map<Key, Pair> pairs_;
};

}  // namespace mg
