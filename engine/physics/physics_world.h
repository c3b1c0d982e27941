#pragma once

#include <box2d/box2d.h>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collision_2d.h"

namespace kestrune::engine {

class Collider2D;
class Rigidbody2D;
class Joint2D;
class PointEffector2D;
class ConstantForce2D;

// The one Box2D world and the physics components that live in it. Components join while enabled;
// their Box2D objects are made or changed lazily, before each step and query (Reconcile), so a
// component can be configured in any order. Game code reaches this through Physics2D.
class PhysicsWorld : b2ContactListener, b2ContactFilter, b2DestructionListener {
 public:
  static PhysicsWorld& Get();
  PhysicsWorld();
  ~PhysicsWorld() override;

  b2World& world() { return *world_; }
  b2Body& ground() { return *ground_; }
  float lastStep() const { return lastStep_; }

  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Add(Joint2D& joint);
  void Remove(Joint2D& joint);
  void Add(PointEffector2D& effector);
  void Remove(PointEffector2D& effector);
  void Add(ConstantForce2D& force);
  void Remove(ConstantForce2D& force);
  // A collider must be rebuilt (its body changed).
  void MarkDirty(Collider2D& collider);

  // Brings Box2D up to date with the components: bodies, fixtures, joints, moved transforms.
  void Reconcile();
  // One step of dt seconds: forces, the Box2D step, transforms, then notifications.
  void Simulate(float dt);

  // Destroys a Box2D body now, or after the step when Box2D is busy.
  void DestroyBody(b2Body* body);
  void DestroyFixture(b2Fixture* fixture);

  int rigidbodyCount() const { return static_cast<int>(bodies_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

 private:
  struct ContactEvent {
    enum class Kind { Enter, Stay, Exit } kind;
    bool trigger;
    Handle<Collider2D> a, b;
    Collision2D record;  // from a's side
  };

  // b2ContactListener
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // b2ContactFilter
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  // b2DestructionListener
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  template <class T>
  static void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  static bool RemoveFrom(std::vector<T*>& list, T& item);

  void RebuildCollider(Collider2D& collider);
  void ReleaseCollider(Collider2D& collider);
  void ReconcileCollider(Collider2D& collider);
  void ReconcileBody(Rigidbody2D& body);
  void ReconcileJoint(Joint2D& joint);
  void ApplyForces();
  void ApplyEffector(PointEffector2D& effector);
  void BeforeStep(float dt);
  void AfterStep();
  void CollectStays();
  void Dispatch();
  void FillRecord(b2Contact& contact, Collision2D& record, bool fillPoints);
  void RunPending();

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  float lastStep_ = 0;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  std::vector<PointEffector2D*> effectors_;
  std::vector<ConstantForce2D*> forces_;
  std::vector<Collider2D*> dirtyColliders_;
  // Scratch lists, kept between steps.
  std::vector<ContactEvent> events_;
  std::vector<b2Contact*> enteredThisStep_;
  std::vector<b2Body*> effectorTargets_;
  std::vector<b2Body*> pendingBodyDestroys_;
  std::vector<b2Fixture*> pendingFixtureDestroys_;
  bool dispatching_ = false;
};

// Pointers from Box2D objects back to components (Box2D's user data holds a uintptr_t).
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
inline Rigidbody2D* RigidbodyOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }

}  // namespace kestrune::engine
