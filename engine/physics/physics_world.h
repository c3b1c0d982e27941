#pragma once

#include <box2d/box2d.h>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/objects/handle.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/member_list.h"

namespace kestrune::engine {

class Collider2D;
class Component;
class Rigidbody2D;
class Joint2D;
class PointEffector2D;
class ConstantForce2D;
class Transform;

// The one Box2D world and the physics components that live in it. Components join while enabled;
// their Box2D objects are made or changed lazily, before each step and query (Reconcile), so a
// component can be configured in any order. Resting objects are not polled: the transforms of
// bodies and colliders are followed and list themselves when they change (as do collider fields
// when written), and only bodies and joints, which are few, are compared every time. Every value
// handed to Box2D is kept within engine/physics/physics_limits.h. Game code reaches this through
// Physics2D.
class PhysicsWorld : b2ContactListener, b2ContactFilter, b2DestructionListener {
 public:
  static PhysicsWorld& Get();
  PhysicsWorld();
  ~PhysicsWorld() override;

  b2World& world() { return *world_; }
  b2Body& ground() { return *ground_; }
  float lastStep() const { return lastStep_; }
  std::uint64_t stepCount() const { return stepCount_; }

  // How a physics component follows its state: in the world while enabled, out of it when
  // disabled or destroyed.
  template <class T>
  static void FollowEnabled(T& member, bool enabled) {
    if (enabled)
      Get().Add(member);
    else
      Get().Remove(member);
  }
  template <class T>
  static void LeaveOnDestroy(T& member) {
    if (member.slot_.joined()) Get().Remove(member);
  }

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
  // The body is being destroyed: every joint on its object or connected to it leaves the world
  // now, never joins again and is destroyed at the end of the frame.
  void EndJointsOf(Rigidbody2D& body);
  // A collider must be rebuilt (its body changed).
  void MarkDirty(Collider2D& collider);

  // Brings Box2D up to date with the components: bodies, listed transforms and colliders,
  // fixtures to rebuild, masses, joints.
  void Reconcile();
  // The body takes its transform's pose now if the transform moved since the body last synced
  // with it (a teleport), as the reconcile before the next step would; that reconcile then
  // finds nothing left to do for it.
  void FollowTransform(Rigidbody2D& body) { ReconcileBodyPose(body, true); }
  // A placement left out a teleport that would have changed nothing. Box2D looks for new pairs
  // at the start of a step after any teleport, so the next step still does.
  void NoteTeleportLeftOut() { pairSearchDue_ = true; }
  // One step of dt seconds: forces, the Box2D step, transforms, then notifications.
  void Simulate(float dt);

  // Destroys a Box2D body now, or after the step when Box2D is busy.
  void DestroyBody(b2Body* body);
  void DestroyFixture(b2Fixture* fixture);
  // With no member left, the Box2D world is made anew. Box2D hands out proxy ids from what its
  // earlier bodies left, and those ids order its pairs and contacts, so a scene in a used world
  // would step differently from the same scene in a fresh one.
  void RenewIfEmpty();

  int rigidbodyCount() const { return static_cast<int>(bodies_.size()); }
  // Whether a body exists that only the physics step moves (a dynamic one).
  bool AnyDynamicBody() const;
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

  void RebuildCollider(Collider2D& collider);
  void ReleaseCollider(Collider2D& collider);
  void ReconcileCollider(Collider2D& collider);
  void ReconcileBody(Rigidbody2D& body);
  // placement: through Rigidbody2D::Place, which may leave out a teleport that changes nothing.
  void ReconcileBodyPose(Rigidbody2D& body, bool placement = false);
  void TakeTransformChanges();
  void ReconcileFollower(Component& component);
  void ReconcileJoint(Joint2D& joint);
  void ApplyForces();
  void ApplyEffector(PointEffector2D& effector);
  void BeforeStep(float dt);
  void AfterStep();
  void CollectStays();
  void Dispatch();
  void Deliver(const ContactEvent& event);
  void Record(ContactEvent::Kind kind, b2Contact& contact, Collider2D& a, Collider2D& b);
  void FillRecord(b2Contact& contact, Collision2D& record, bool fillPoints);
  void RunPending();
  void MakeWorld(b2Vec2 gravity);

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  float lastStep_ = 0;
  std::uint64_t stepCount_ = 0;
  MemberList<Rigidbody2D> bodies_;
  MemberList<Collider2D> colliders_;
  MemberList<Joint2D> joints_;
  MemberList<PointEffector2D> effectors_;
  MemberList<ConstantForce2D> forces_;
  std::vector<Collider2D*> dirtyColliders_;
  // Scratch lists, kept between steps.
  std::vector<Transform*> changedTransforms_;
  std::vector<ContactEvent> events_;
  std::vector<b2Contact*> enteredThisStep_;
  std::vector<b2Body*> effectorTargets_;
  std::vector<b2Body*> pendingBodyDestroys_;
  std::vector<b2Fixture*> pendingFixtureDestroys_;
  std::vector<Joint2D*> endingJoints_;
  bool dispatching_ = false;
  bool pairSearchDue_ = false;
};

// Pointers from Box2D objects back to components (Box2D's user data holds a uintptr_t).
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
inline Rigidbody2D* RigidbodyOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }

}  // namespace kestrune::engine
