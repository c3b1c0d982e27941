#include "engine/physics/physics_world.h"

#include <algorithm>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/constant_force_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace kestrune::engine {

template <class T>
void PhysicsWorld::AddTo(std::vector<T*>& list, T& item) {
  if (item.worldIndex_ >= 0) return;
  item.worldIndex_ = static_cast<int>(list.size());
  list.push_back(&item);
}

// Swap-removal: the last member takes the gap.
template <class T>
bool PhysicsWorld::RemoveFrom(std::vector<T*>& list, T& item) {
  const int i = item.worldIndex_;
  if (i < 0) return false;
  list[i] = list.back();
  list[i]->worldIndex_ = i;
  list.pop_back();
  item.worldIndex_ = -1;
  return true;
}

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
  for (const auto& child : object.children()) ForEachColliderBelow(*child, f);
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

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  world_->SetContactListener(this);
  world_->SetContactFilter(this);
  world_->SetDestructionListener(this);
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Rigidbody2D& rb) {
  AddTo(bodies_, rb);
  if (world_->IsLocked()) return;  // made in the next Reconcile
  ReconcileBody(rb);
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
  if (!RemoveFrom(bodies_, rb)) return;
  if (b2Body* body = rb.body_) {
    rb.body_ = nullptr;
    // Box2D says goodbye to the fixtures and joints on it; they wait for a body again.
    DestroyBody(body);
  }
  rb.massDirty_ = true;
}

void PhysicsWorld::Add(Collider2D& collider) {
  AddTo(colliders_, collider);
  MarkDirty(collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
  if (!RemoveFrom(colliders_, collider)) return;
  if (collider.dirty_) std::erase(dirtyColliders_, &collider);
  collider.dirty_ = false;
  ReleaseCollider(collider);
}

void PhysicsWorld::MarkDirty(Collider2D& collider) {
  if (collider.dirty_ || collider.worldIndex_ < 0) return;
  collider.dirty_ = true;
  dirtyColliders_.push_back(&collider);
}

void PhysicsWorld::Add(Joint2D& joint) {
  AddTo(joints_, joint);
  joint.dirty_ = true;
}

void PhysicsWorld::Remove(Joint2D& joint) {
  if (!RemoveFrom(joints_, joint)) return;
  if (b2Joint* j = joint.joint_) {
    joint.joint_ = nullptr;
    j->GetUserData().pointer = 0;
    world_->DestroyJoint(j);
  }
}

void PhysicsWorld::Add(PointEffector2D& effector) { AddTo(effectors_, effector); }
void PhysicsWorld::Remove(PointEffector2D& effector) { RemoveFrom(effectors_, effector); }
void PhysicsWorld::Add(ConstantForce2D& force) { AddTo(forces_, force); }
void PhysicsWorld::Remove(ConstantForce2D& force) { RemoveFrom(forces_, force); }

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
  const glm::vec3 scale = t.lossyScale();
  const glm::vec3 worldOffset = t.TransformPoint(glm::vec3(c.offset, 0.0f));

  Rigidbody2D* rb = OwningBody(c.gameObject());
  b2Body* body = rb ? rb->body_ : nullptr;
  float angle = 0;
  if (rb) {
    angle = glm::radians(t.rotationZ()) - body->GetAngle();
  } else {
    b2BodyDef def;
    def.position.Set(t.position().x, t.position().y);
    def.angle = glm::radians(t.rotationZ());
    c.ownBody_ = body = world_->CreateBody(&def);
    c.syncedPosition_ = t.position();
    c.syncedRotation_ = t.rotation();
  }
  const b2Vec2 center = body->GetLocalPoint(b2Vec2(worldOffset.x, worldOffset.y));

  b2FixtureDef def;
  def.friction = c.friction;
  def.isSensor = c.isTrigger;
  def.density = 1;  // the body's mass is set on top of the shapes' areas
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.fixture_ = c.CreateFixture(*body, def, {center.x, center.y}, angle, {scale.x, scale.y});
  c.attached_ = rb;
  if (rb) rb->massDirty_ = true;
  c.applied_ = {c.offset, c.ShapeParams(), c.friction, c.isTrigger, c.gameObject().layer(), scale};
}

void PhysicsWorld::ReconcileCollider(Collider2D& c) {
  const Collider2D::Applied& a = c.applied_;
  if (!c.fixture_ || a.offset != c.offset || a.shape != c.ShapeParams() || a.isTrigger != c.isTrigger ||
      a.scale != c.transform().lossyScale()) {
    RebuildCollider(c);
    return;
  }
  if (a.friction != c.friction) {
    c.fixture_->SetFriction(c.friction);
    c.applied_.friction = c.friction;
  }
  if (a.layer != c.gameObject().layer()) {
    c.applied_.layer = c.gameObject().layer();
    c.fixture_->Refilter();
  }
  if (c.ownBody_) {
    const Transform& t = c.transform();
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    if (p != c.syncedPosition_ || r != c.syncedRotation_) {
      c.ownBody_->SetTransform(b2Vec2(p.x, p.y), glm::radians(t.rotationZ()));
      c.syncedPosition_ = p;
      c.syncedRotation_ = r;
    }
  }
}

void PhysicsWorld::ReconcileBody(Rigidbody2D& rb) {
  Transform& t = rb.transform();
  if (!rb.body_) {
    b2BodyDef def;
    def.type = B2Type(rb.bodyType);
    def.position.Set(t.position().x, t.position().y);
    def.angle = glm::radians(t.rotationZ());
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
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
  // Compared as written, without turning the rotation into an angle every step.
  const glm::vec3 p = t.position();
  const glm::quat r = t.rotation();
  if (p != rb.syncedPosition_ || r != rb.syncedRotation_) {
    // Someone moved the transform: the body follows (a teleport).
    rb.body_->SetTransform(b2Vec2(p.x, p.y), glm::radians(t.rotationZ()));
    rb.syncedPosition_ = p;
    rb.syncedRotation_ = r;
  }
}

void PhysicsWorld::ReconcileJoint(Joint2D& j) {
  Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
  Rigidbody2D* connected = j.connectedBody.get();
  const bool ownReady = own && own->isActiveAndEnabled() && own->body_;
  const bool connectedReady = !connected || (connected->isActiveAndEnabled() && connected->body_);
  if (j.joint_ && (j.dirty_ || own != j.builtOwn_ || connected != j.builtConnected_)) {
    b2Joint* old = j.joint_;
    j.joint_ = nullptr;
    old->GetUserData().pointer = 0;
    world_->DestroyJoint(old);
  }
  if (!j.joint_) {
    if (!ownReady || !connectedReady || (connected == own)) return;
    b2Body& a = connected ? *connected->body_ : *ground_;
    b2Body& b = *own->body_;
    const b2Vec2 worldAnchor = b.GetWorldPoint(b2Vec2(j.anchor.x, j.anchor.y));
    glm::vec2 worldConnected;
    if (j.autoConfigureConnectedAnchor) {
      worldConnected = {worldAnchor.x, worldAnchor.y};
      const b2Vec2 local = connected ? a.GetLocalPoint(worldAnchor) : worldAnchor;
      j.connectedAnchor = {local.x, local.y};
    } else {
      const b2Vec2 w = connected ? a.GetWorldPoint(b2Vec2(j.connectedAnchor.x, j.connectedAnchor.y))
                                 : b2Vec2(j.connectedAnchor.x, j.connectedAnchor.y);
      worldConnected = {w.x, w.y};
    }
    j.joint_ = j.Build(a, b, {worldAnchor.x, worldAnchor.y}, worldConnected);
    j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    j.builtOwn_ = own;
    j.builtConnected_ = connected;
  }
  j.dirty_ = false;
  j.Sync();
}

void PhysicsWorld::Reconcile() {
  if (world_->IsLocked()) return;
  for (Rigidbody2D* rb : bodies_) ReconcileBody(*rb);
  // Rebuilding may mark more colliders (a body that was remade); walk until none is left.
  while (!dirtyColliders_.empty()) {
    Collider2D* c = dirtyColliders_.back();
    dirtyColliders_.pop_back();
    c->dirty_ = false;
    RebuildCollider(*c);
  }
  for (Collider2D* c : colliders_) ReconcileCollider(*c);
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) rb->ApplyMass();
  for (Joint2D* j : joints_) ReconcileJoint(*j);
}

}  // namespace kestrune::engine
