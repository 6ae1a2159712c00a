#pragma once
// A Box2D body driven by its object's transform: dynamic bodies write their pose to the
// transform after each step; moving the transform by code or a tween moves any body. An
// inactive object's body leaves the world and rejoins it, at rest, at the transform's pose.
// As in Box2D, kinematic and static bodies touch only dynamic ones. Without useAutoMass the
// mass is the set value (1 by default) whatever the colliders' sizes.
#include <cstdint>
#include <vector>

#include "runtime/component.h"
#include "runtime/math.h"

class b2Body;

namespace mg {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

class Rigidbody2D : public Component {
 public:
  struct Def {
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    bool useAutoMass = false;  // true: mass from the colliders' densities and areas
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool bullet = false;  // continuous collision against other moving bodies too
    RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
  };

  Rigidbody2D() = default;
  explicit Rigidbody2D(const Def& def) : def_(def) {}
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return def_.bodyType; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return def_.bodyType == RigidbodyType2D::Kinematic; }
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return def_.useAutoMass; }
  void SetUseAutoMass(bool on);
  float gravityScale() const { return def_.gravityScale; }
  void SetGravityScale(float scale);
  float drag() const { return def_.drag; }
  void SetDrag(float drag);
  float angularDrag() const { return def_.angularDrag; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return def_.freezeRotation; }
  void SetFreezeRotation(bool on);
  bool bullet() const { return def_.bullet; }
  void SetBullet(bool on);
  RigidbodySleepMode2D sleepMode() const { return def_.sleepMode; }
  void SetSleepMode(RigidbodySleepMode2D mode);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 position() const;
  float rotation() const;  // degrees
  Vec2 worldCenterOfMass() const;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void Sleep();
  void WakeUp();
  // Whether the body takes part in the simulation now (active, enabled and in a world).
  bool simulated() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld2D;

  b2Body* EnsureBody();
  void DestroyBody(bool rehomeColliders);
  void AttachCollider(Collider2D* c) { colliders_.push_back(c); }
  void DetachCollider(Collider2D* c);
  void ApplyMass();
  void SyncBeforeStep();
  void WriteToTransform();

  Def def_;
  PhysicsWorld2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  uint32_t syncedPoseVersion_ = 0;
  // The transform's version right after this body wrote its pose there: while it stands, the
  // colliders have nothing to rebuild. Kept apart from the synced version, which also follows
  // moves and scalings by code that the colliders must still see.
  uint32_t writtenPoseVersion_ = 0;
  Vec2 writtenPosition_;    // the pose last written to or read from the transform
  float writtenDegrees_ = 0;
  bool enabledOnce_ = false;
  int worldSlot_ = -1;
};

}  // namespace mg
