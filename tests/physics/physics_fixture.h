/*
 * Supplies the scenes of the physics tests: the fixture installs a physics world into the engine,
 * the builders put objects into it, and Steps drives it frame by frame. MakeBox adds a collider
 * without a body, so a box stays where it is put, while MakeBall adds a body that can move and
 * fall. A ContactLog on either object turns its callbacks into strings in a vector that the test
 * owns and then counts or compares.
 */
#pragma once
// An engine with a physics world and small builders for the scenes of the physics tests.
#include <string>
#include <vector>

#include "runtime/engine_fixture.h"
#include "runtime/physics/box_collider2d.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/collision2d.h"
#include "runtime/physics/edge_collider2d.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody2d.h"

namespace mg::test {

class PhysicsTest : public EngineTest {
 protected:
  // Bound while the fixture is constructed, so the world is installed before SetUp or a test body
  // builds a scene.
  PhysicsWorld2D& world = PhysicsWorld2D::Install(engine);

  // One fixed step per frame.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02f);
  }
};

inline GameObject* MakeBox(std::string name, Vec2 center, Vec2 size, bool trigger = false) {
  GameObject* g = GameObject::Create(std::move(name));
  g->transform()->SetPosition(center);
  g->AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = size, .isTrigger = trigger});
  return g;
}

inline GameObject* MakeBall(std::string name, Vec2 at, float radius, PhysicsMaterial2D material = {}) {
  GameObject* g = GameObject::Create(std::move(name));
  g->transform()->SetPosition(at);
  g->AddComponent<Rigidbody2D>();
  g->AddComponent<CircleCollider2D>(CircleCollider2D::Def{.radius = radius, .material = material});
  return g;
}

// Notes every contact and trigger call as "receiver<-other:Kind".
class ContactLog : public Component {
 public:
  // Only the pointer is kept, so the journal must outlive the last callback.
  explicit ContactLog(std::vector<std::string>* journal) : journal_(journal) {}
  void OnCollisionEnter2D(const Collision2D& c) override { Note(c.gameObject, "Enter"); }
  void OnCollisionStay2D(const Collision2D& c) override { Note(c.gameObject, "Stay"); }
  void OnCollisionExit2D(const Collision2D& c) override { Note(c.gameObject, "Exit"); }
  void OnTriggerEnter2D(Collider2D* other) override { Note(other->gameObject(), "TriggerEnter"); }
  void OnTriggerStay2D(Collider2D* other) override { Note(other->gameObject(), "TriggerStay"); }
  void OnTriggerExit2D(Collider2D* other) override { Note(other->gameObject(), "TriggerExit"); }

 private:
  // name() is the side that carries the log: a ball's log touching the floor writes
  // "ball<-floor:Enter".
  void Note(GameObject* other, const char* kind) { journal_->push_back(name() + "<-" + other->name + ":" + kind); }
  std::vector<std::string>* journal_;
};

}  // namespace mg::test
