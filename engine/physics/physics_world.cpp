#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/trigonometric.hpp>

#include "engine/core/objects/component_index.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/constant_force_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace kestrune::engine {

namespace {

b2BodyType B2Type(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Calls f on every collider of the object and the objects below it.
template <class F>
void ForEachColliderBelow(GameObject& object, F&& f) {
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.componentAt(i);
    if (c.IsA(typeIdOf<Collider2D>())) f(static_cast<Collider2D&>(c));
  }
  for (int i = 0; i < object.childCount(); ++i) ForEachColliderBelow(object.GetChild(i), f);
}

bool Same(float a, float b) { return a == b || (a != a && b != b); }  // NaN reads as unchanged
template <int N>
bool Same(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
  for (int i = 0; i < N; ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}

struct Pose2D {
  b2Vec2 position;
  float angle;  // radians
};

// A transform's world pose in the plane, within the range Box2D handles.
Pose2D PoseOf(const Transform& t, ValueGuard& guard, const Component& owner) {
  const glm::vec2 p = guard(glm::vec2(t.position()), PhysicsLimits::kCoordinate, owner, "position");
  // A rotation made from a non-finite angle is NaN throughout; it reads as 0, with the warning.
  const glm::quat& r = t.rotation();
  const bool finite = std::isfinite(r.w) && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z);
  const float degrees = finite ? t.rotationZ() : std::numeric_limits<float>::quiet_NaN();
  return {b2Vec2(p.x, p.y), glm::radians(guard.Angle(degrees, owner, "rotation"))};
}

// The nearest enabled rigidbody on the object or above it that has a Box2D body.
Rigidbody2D* OwningBody(GameObject& object) {
  for (GameObject* o = &object; o; o = o->parent())
    for (int i = 0; i < o->componentCount(); ++i) {
      Component& c = o->componentAt(i);
      if (!c.IsA(typeIdOf<Rigidbody2D>()) || !c.isActiveAndEnabled()) continue;
      auto& rb = static_cast<Rigidbody2D&>(c);
      if (rb.body()) return &rb;
    }
  return nullptr;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  static auto& world = *new PhysicsWorld;  // components may leave it during shut-down
  return world;
}

PhysicsWorld::PhysicsWorld() { MakeWorld(b2Vec2(0.0f, -9.81f)); }

void PhysicsWorld::MakeWorld(b2Vec2 gravity) {
  world_ = std::make_unique<b2World>(gravity);
  world_->SetContactListener(this);
  world_->SetContactFilter(this);
  world_->SetDestructionListener(this);
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
}

void PhysicsWorld::RenewIfEmpty() {
  const bool empty = bodies_.size() == 0 && colliders_.size() == 0 && joints_.size() == 0 &&
                     world_->GetBodyCount() == 1 && world_->GetJointCount() == 0;
  if (!empty || world_->IsLocked()) return;
  RunPending();
  events_.clear();
  enteredThisStep_.clear();  // contacts of the old world
  pairSearchDue_ = false;
  MakeWorld(world_->GetGravity());
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Rigidbody2D& rb) {
  if (!bodies_.Add(rb)) return;
  rb.transform().Follow();
  if (world_->IsLocked()) return;  // made in the next Reconcile
  ReconcileBody(rb);
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
  if (!bodies_.Remove(rb)) return;
  rb.transform().Unfollow();
  if (b2Body* body = rb.body_) {
    rb.body_ = nullptr;
    // Box2D says goodbye to the fixtures and joints on it; they wait for a body again.
    DestroyBody(body);
  }
  rb.massDirty_ = true;
}

void PhysicsWorld::Add(Collider2D& collider) {
  if (!colliders_.Add(collider)) return;
  collider.transform().Follow();
  MarkDirty(collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
  if (!colliders_.Remove(collider)) return;
  collider.transform().Unfollow();
  if (collider.dirty_) std::erase(dirtyColliders_, &collider);  // rare: removed before its first step
  collider.dirty_ = false;
  ReleaseCollider(collider);
}

void PhysicsWorld::MarkDirty(Collider2D& collider) {
  if (collider.dirty_ || !collider.slot_.joined()) return;
  collider.dirty_ = true;
  dirtyColliders_.push_back(&collider);
}

void PhysicsWorld::Add(Joint2D& joint) {
  if (joint.bodyGone_) return;
  joints_.Add(joint);
  joint.dirty_ = true;
}

void PhysicsWorld::Remove(Joint2D& joint) {
  if (!joints_.Remove(joint)) return;
  if (b2Joint* j = joint.joint_) {
    joint.joint_ = nullptr;
    j->GetUserData().pointer = 0;
    world_->DestroyJoint(j);
  }
}

void PhysicsWorld::EndJointsOf(Rigidbody2D& rb) {
  // Collected first: leaving the world changes the list being walked.
  for (Joint2D* j : joints_)
    if (j->GetComponent<Rigidbody2D>() == &rb || j->connectedBody.get() == &rb || j->builtOwn_ == &rb ||
        j->builtConnected_ == &rb)
      endingJoints_.push_back(j);
  for (Joint2D* j : endingJoints_) {
    Remove(*j);
    j->bodyGone_ = true;
    Destroy(*j);
  }
  endingJoints_.clear();
}

void PhysicsWorld::Add(PointEffector2D& effector) { effectors_.Add(effector); }
void PhysicsWorld::Remove(PointEffector2D& effector) { effectors_.Remove(effector); }
void PhysicsWorld::Add(ConstantForce2D& force) { forces_.Add(force); }
void PhysicsWorld::Remove(ConstantForce2D& force) { forces_.Remove(force); }

void PhysicsWorld::DestroyBody(b2Body* body) {
  if (world_->IsLocked()) {
    // Cut the links to components now, so nothing reports about it before it goes.
    body->GetUserData().pointer = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) SayGoodbye(f);
    pendingBodyDestroys_.push_back(body);
    return;
  }
  world_->DestroyBody(body);
}

void PhysicsWorld::DestroyFixture(b2Fixture* fixture) {
  if (world_->IsLocked()) {
    fixture->GetUserData().pointer = 0;
    pendingFixtureDestroys_.push_back(fixture);
    return;
  }
  fixture->GetBody()->DestroyFixture(fixture);
}

void PhysicsWorld::RunPending() {
  for (b2Fixture* f : pendingFixtureDestroys_) f->GetBody()->DestroyFixture(f);
  pendingFixtureDestroys_.clear();
  for (b2Body* b : pendingBodyDestroys_) world_->DestroyBody(b);
  pendingBodyDestroys_.clear();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return false;  // a fixture on its way out
  // Queries and ray casts walk the broad phase and still find an input-only collider.
  if (ca->inputOnly_ || cb->inputOnly_) return false;
  return CollisionMatrix::LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  auto* component = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
  if (!component) return;
  component->joint_ = nullptr;
  component->dirty_ = true;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
  Collider2D* collider = ColliderOf(fixture);
  if (!collider) return;
  fixture->GetUserData().pointer = 0;
  collider->fixture_ = nullptr;
  collider->attached_ = nullptr;
  MarkDirty(*collider);
}

void PhysicsWorld::ReleaseCollider(Collider2D& c) {
  if (c.fixture_) {
    b2Fixture* f = c.fixture_;
    c.fixture_ = nullptr;
    DestroyFixture(f);
    if (c.attached_) c.attached_->massDirty_ = true;
  }
  if (c.ownBody_) {
    b2Body* body = c.ownBody_;
    c.ownBody_ = nullptr;
    DestroyBody(body);
  }
  c.attached_ = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
  ReleaseCollider(c);
  Transform& t = c.transform();
  ValueGuard& guard = c.guard_;
  const glm::vec2 scale = guard(glm::vec2(t.lossyScale()), PhysicsLimits::kScale, c, "scale");
  const glm::vec2 offset = guard(c.offset, PhysicsLimits::kCoordinate, c, "offset");
  const glm::vec2 worldOffset = guard(glm::vec2(t.TransformPoint(glm::vec3(offset, 0.0f))), PhysicsLimits::kCoordinate, c, "position");

  Rigidbody2D* rb = OwningBody(c.gameObject());
  b2Body* body = rb ? rb->body_ : nullptr;
  float angle = 0;
  if (rb) {
    angle = glm::radians(guard.Angle(t.rotationZ(), c, "rotation")) - body->GetAngle();
  } else {
    b2BodyDef def;
    const Pose2D pose = PoseOf(t, guard, c);
    def.position = pose.position;
    def.angle = pose.angle;
    c.ownBody_ = body = world_->CreateBody(&def);
    c.syncedPosition_ = t.position();
    c.syncedRotation_ = t.rotation();
  }
  const b2Vec2 center = body->GetLocalPoint(b2Vec2(worldOffset.x, worldOffset.y));

  b2FixtureDef def;
  def.friction = guard(c.friction, PhysicsLimits::kDamping, c, "friction");
  def.isSensor = c.isTrigger;
  def.density = 1;  // the body's mass is set on top of the shapes' areas
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.fixture_ = c.CreateFixture(*body, def, {center.x, center.y}, angle, scale);
  c.attached_ = rb;
  if (rb) rb->massDirty_ = true;
  c.applied_ = {c.offset, c.ShapeParams(), c.friction, c.isTrigger, c.gameObject().layer(), c.inputOnly_,
                t.lossyScale()};
}

// A listed collider: its fields, its transform or its object changed. Shape changes rebuild the
// fixture; friction, layer, the input-only mark and a static collider's placement are changed in
// place, keeping its contacts (those the new filter refuses end at the next step).
void PhysicsWorld::ReconcileCollider(Collider2D& c) {
  if (!c.fixture_ || c.dirty_) return;  // rebuilt from scratch anyway
  const Transform& t = c.transform();
  const Collider2D::Applied& a = c.applied_;
  if (!Same(a.offset, c.offset.get()) || !Same(a.shape, c.ShapeParams()) || a.isTrigger != c.isTrigger ||
      !Same(a.scale, t.lossyScale())) {
    MarkDirty(c);
    return;
  }
  if (!Same(a.friction, c.friction)) {
    c.fixture_->SetFriction(c.guard_(c.friction, PhysicsLimits::kDamping, c, "friction"));
    c.applied_.friction = c.friction;
  }
  if (c.applied_.layer != c.gameObject().layer() || c.applied_.inputOnly != c.inputOnly_) {
    c.applied_.layer = c.gameObject().layer();
    c.applied_.inputOnly = c.inputOnly_;
    c.fixture_->Refilter();
  }
  if (c.ownBody_ && (!Same(t.position(), c.syncedPosition_) || t.rotation() != c.syncedRotation_)) {
    const Pose2D pose = PoseOf(t, c.guard_, c);
    c.ownBody_->SetTransform(pose.position, pose.angle);
    c.syncedPosition_ = t.position();
    c.syncedRotation_ = t.rotation();
  }
}

void PhysicsWorld::ReconcileBody(Rigidbody2D& rb) {
  if (!rb.body_) {
    Transform& t = rb.transform();
    const Pose2D pose = PoseOf(t, rb.guard_, rb);
    b2BodyDef def;
    def.type = B2Type(rb.bodyType);
    def.position = pose.position;
    def.angle = pose.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.placedRepeats_ = 0;
    rb.syncedPosition_ = t.position();
    rb.syncedRotation_ = t.rotation();
    rb.applied_ = {};
    rb.applied_.bodyType = rb.bodyType;
    rb.ApplySettings();
    // Colliders that stood alone or belonged to a body higher up now join this one.
    ForEachColliderBelow(rb.gameObject(), [&](Collider2D& c) { MarkDirty(c); });
    for (Joint2D* j : joints_)
      if (&j->gameObject() == &rb.gameObject() || j->connectedBody.get() == &rb) j->dirty_ = true;
  } else if (rb.Wanted() != rb.applied_) {
    rb.ApplySettings();
  }
}

void PhysicsWorld::ReconcileBodyPose(Rigidbody2D& rb, bool placement) {
  const Transform& t = rb.transform();
  if (!rb.body_ || (Same(t.position(), rb.syncedPosition_) && t.rotation() == rb.syncedRotation_)) return;
  // Someone moved the transform: the body follows (a teleport).
  const Pose2D pose = PoseOf(t, rb.guard_, rb);
  if (placement)
    rb.Place(pose.position, pose.angle);
  else
    rb.Teleport(pose.position, pose.angle);
  rb.syncedPosition_ = t.position();
  rb.syncedRotation_ = t.rotation();
  // The transform holds this pose (unless the guard moved it into range or read a broken
  // rotation as none): the write-back after the step has nothing to write unless the step moves
  // the body. A kid's input box, placed on its sprite every frame and never moved by the step,
  // then costs no transform update.
  const glm::quat& r = t.rotation();
  const bool finite = std::isfinite(r.w) && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z);
  if (finite && pose.position.x == t.position().x && pose.position.y == t.position().y) {
    rb.writtenBodyPosition_ = {pose.position.x, pose.position.y};
    rb.writtenBodyAngle_ = pose.angle;
  }
}

void PhysicsWorld::ReconcileFollower(Component& component) {
  if (component.IsA(typeIdOf<Rigidbody2D>())) {
    auto& rb = static_cast<Rigidbody2D&>(component);
    if (rb.slot_.joined()) ReconcileBodyPose(rb);
  } else if (component.IsA(typeIdOf<Collider2D>())) {
    auto& c = static_cast<Collider2D&>(component);
    if (c.slot_.joined()) ReconcileCollider(c);
  }
}

// Only the transforms that changed since the last look: a world of resting objects costs nothing.
// The members of a transform are taken in their object's component order.
void PhysicsWorld::TakeTransformChanges() {
  Transform::TakeChangedForPhysics(changedTransforms_);
  for (Transform* t : changedTransforms_) {
    GameObject& object = t->gameObject();
    // Mostly one body, one collider or one of each follow a transform: the per-type indexes
    // find them without reading the object's other components. When the first of each type
    // that are in the world make up all its followers, nothing else is to be reconciled.
    auto* body = static_cast<Rigidbody2D*>(ComponentIndexOf<Rigidbody2D>().Get(object.index()));
    auto* collider = static_cast<Collider2D*>(ComponentIndexOf<Collider2D>().Get(object.index()));
    if (body && !body->slot_.joined()) body = nullptr;
    if (collider && !collider->slot_.joined()) collider = nullptr;
    if ((body != nullptr) + (collider != nullptr) == t->followers()) {
      const bool colliderFirst = body && collider && ListPosition(*collider) < ListPosition(*body);
      if (collider && colliderFirst) ReconcileCollider(*collider);
      if (body) ReconcileBodyPose(*body);
      if (collider && !colliderFirst) ReconcileCollider(*collider);
      continue;
    }
    for (int i = 0; i < object.componentCount(); ++i) ReconcileFollower(object.componentAt(i));
  }
  changedTransforms_.clear();
}

void PhysicsWorld::ReconcileJoint(Joint2D& j) {
  Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
  Rigidbody2D* connected = j.connectedBody.get();
  const bool ownReady = own && own->isActiveAndEnabled() && own->body_;
  const bool connectedReady = !connected || (connected->isActiveAndEnabled() && connected->body_);
  const bool anchorsMoved = j.anchor != j.builtAnchor_ ||
                            (!j.autoConfigureConnectedAnchor && !j.FollowsConnectedAnchor() &&
                             j.connectedAnchor != j.builtConnectedAnchor_);
  if (j.joint_ && (j.dirty_ || anchorsMoved || j.BuiltKindChanged() || own != j.builtOwn_ ||
                   connected != j.builtConnected_)) {
    b2Joint* old = j.joint_;
    j.joint_ = nullptr;
    old->GetUserData().pointer = 0;
    world_->DestroyJoint(old);
  }
  if (!j.joint_) {
    if (!ownReady || !connectedReady || (connected == own)) return;
    b2Body& a = connected ? *connected->body_ : *ground_;
    b2Body& b = *own->body_;
    j.anchor = j.guard_(j.anchor, PhysicsLimits::kCoordinate, j, "anchor");
    const b2Vec2 worldAnchor = b.GetWorldPoint(b2Vec2(j.anchor.x, j.anchor.y));
    glm::vec2 worldConnected;
    if (j.autoConfigureConnectedAnchor) {
      worldConnected = {worldAnchor.x, worldAnchor.y};
      const b2Vec2 local = connected ? a.GetLocalPoint(worldAnchor) : worldAnchor;
      j.connectedAnchor = {local.x, local.y};
    } else {
      const glm::vec2 c = j.guard_(j.connectedAnchor, PhysicsLimits::kCoordinate, j, "connectedAnchor");
      j.connectedAnchor = c;  // a refused value is not retried (and rebuilt) at every step
      const b2Vec2 w = connected ? a.GetWorldPoint(b2Vec2(c.x, c.y)) : b2Vec2(c.x, c.y);
      worldConnected = {w.x, w.y};
    }
    j.joint_ = j.Build(a, b, {worldAnchor.x, worldAnchor.y}, worldConnected);
    j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    j.builtOwn_ = own;
    j.builtConnected_ = connected;
    j.builtAnchor_ = j.anchor;
    j.builtConnectedAnchor_ = j.connectedAnchor;
  }
  j.dirty_ = false;
  j.Sync();
}

void PhysicsWorld::Reconcile() {
  if (world_->IsLocked()) return;
  for (Rigidbody2D* rb : bodies_) ReconcileBody(*rb);
  TakeTransformChanges();
  // Rebuilding may mark more colliders (a body that was remade); walk until none is left.
  while (!dirtyColliders_.empty()) {
    Collider2D* c = dirtyColliders_.back();
    dirtyColliders_.pop_back();
    c->dirty_ = false;
    RebuildCollider(*c);
  }
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) rb->ApplyMass();
  for (Joint2D* j : joints_) ReconcileJoint(*j);
}

bool PhysicsWorld::AnyDynamicBody() const {
  for (const Rigidbody2D* body : bodies_)
    if (body->bodyType == RigidbodyType2D::Dynamic) return true;
  return false;
}

}  // namespace kestrune::engine
