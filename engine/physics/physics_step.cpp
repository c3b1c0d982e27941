// The step of the physics world: forces and frozen axes before it, transforms after it.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/objects/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/constant_force_2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace kestrune::engine {

namespace {
glm::vec2 V(b2Vec2 v) { return {v.x, v.y}; }
}  // namespace

void PhysicsWorld::Simulate(float dt) {
  if (!(dt > 0) || dispatching_) return;
  Reconcile();
  ApplyForces();
  BeforeStep(dt);
  enteredThisStep_.clear();
  if (pairSearchDue_) {
    // What Box2D's step does first after a teleport; the contact manager is the world's own.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
    pairSearchDue_ = false;
  }
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  lastStep_ = dt;
  ++stepCount_;
  RunPending();
  AfterStep();
  CollectStays();
  Dispatch();
}

void PhysicsWorld::ApplyForces() {
  for (ConstantForce2D* f : forces_) {
    Rigidbody2D* rb = f->GetComponent<Rigidbody2D>();
    b2Body* body = rb ? rb->body() : nullptr;
    if (!body || body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
    const glm::vec2 own = f->guard_(f->relativeForce, PhysicsLimits::kForce, *f, "relativeForce");
    const glm::vec2 world = f->guard_(f->force, PhysicsLimits::kForce, *f, "force");
    const float torque = f->guard_(f->torque, PhysicsLimits::kForce, *f, "torque");
    const b2Vec2 relative = body->GetWorldVector(b2Vec2(own.x, own.y));
    body->ApplyForceToCenter(b2Vec2(world.x + relative.x, world.y + relative.y), true);
    if (torque != 0) body->ApplyTorque(torque, true);
  }
  for (PointEffector2D* e : effectors_) ApplyEffector(*e);
}

void PhysicsWorld::ApplyEffector(PointEffector2D& e) {
  Collider2D* source = e.GetComponent<Collider2D>();
  b2Fixture* fixture = source ? source->fixture() : nullptr;
  const float forceMagnitude = e.guard_(e.forceMagnitude, PhysicsLimits::kForce, e, "forceMagnitude");
  const float distanceScale = e.guard_(e.distanceScale, PhysicsLimits::kDamping, e, "distanceScale");
  if (!fixture || forceMagnitude == 0 || !fixture->GetBody()->IsEnabled()) return;

  // The bodies whose colliders overlap the effector's shape, each once.
  effectorTargets_.clear();
  const b2Transform& xf = fixture->GetBody()->GetTransform();
  b2AABB box;
  fixture->GetShape()->ComputeAABB(&box, xf, 0);
  struct Query : b2QueryCallback {
    PhysicsWorld* self;
    PointEffector2D* effector;
    b2Fixture* own;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      b2Body* body = f->GetBody();
      if (!c || f == own || body == own->GetBody() || body->GetType() != b2_dynamicBody) return true;
      if ((effector->colliderMask & LayerBit(c->gameObject().layer())) == 0) return true;
      if (!b2TestOverlap(own->GetShape(), 0, f->GetShape(), 0, own->GetBody()->GetTransform(), body->GetTransform()))
        return true;
      auto& targets = self->effectorTargets_;
      if (std::find(targets.begin(), targets.end(), body) == targets.end()) targets.push_back(body);
      return true;
    }
  } query;
  query.self = this;
  query.effector = &e;
  query.own = fixture;
  world_->QueryAABB(&query, box);

  const b2Vec2 origin = b2Mul(xf, fixture->GetShape()->GetType() == b2Shape::e_circle
                                        ? static_cast<b2CircleShape*>(fixture->GetShape())->m_p
                                        : static_cast<b2PolygonShape*>(fixture->GetShape())->m_centroid);
  for (b2Body* body : effectorTargets_) {
    const b2Vec2 to = body->GetWorldCenter() - origin;
    const float length = to.Length();
    if (length <= b2_epsilon) continue;  // no direction to push in
    const b2Vec2 direction = (1.0f / length) * to;
    // The inverse modes divide by the scaled distance; closer than a contact slop counts as there.
    const float d = std::max(length * distanceScale, b2_linearSlop);
    float magnitude = forceMagnitude;
    if (e.forceMode == EffectorForceMode2D::InverseLinear) magnitude /= d;
    if (e.forceMode == EffectorForceMode2D::InverseSquared) magnitude /= d * d;
    // Close to the centre the inverse modes grow without bound; Box2D gets no more than the limit.
    magnitude = std::clamp(magnitude, static_cast<float>(PhysicsLimits::kForce.min), static_cast<float>(PhysicsLimits::kForce.max));
    body->ApplyForceToCenter(magnitude * direction, true);
  }
}

void PhysicsWorld::BeforeStep(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    // A body with no move target and no frozen axis has nothing to do here; its Box2D body is
    // left untouched until the step.
    if (!rb->hasMoveTarget_ && !rb->freezePositionX && !rb->freezePositionY) continue;
    b2Body* body = rb->body_;
    if (!body || !body->IsEnabled()) continue;
    b2Vec2 v = body->GetLinearVelocity();
    if (rb->hasMoveTarget_) {
      v = (1.0f / dt) * (b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - body->GetPosition());
      body->SetAwake(true);
    }
    if (rb->freezePositionX) v.x = 0;
    if (rb->freezePositionY) v.y = 0;
    body->SetLinearVelocity(v);
    rb->frozenPosition_ = V(body->GetPosition());
  }
}

void PhysicsWorld::AfterStep() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
    if (rb->freezePositionX || rb->freezePositionY) {
      // Contacts may still have pushed a frozen axis; put it back.
      b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
      if (rb->freezePositionX) p.x = rb->frozenPosition_.x, v.x = 0;
      if (rb->freezePositionY) p.y = rb->frozenPosition_.y, v.y = 0;
      if (p != body->GetPosition()) rb->Teleport(p, body->GetAngle());
      body->SetLinearVelocity(v);
    }
    if (rb->hasMoveTarget_) {
      rb->hasMoveTarget_ = false;
      if (body->GetType() == b2_kinematicBody) body->SetLinearVelocity(b2Vec2_zero);
    }
    // A body that didn't move since the last write (asleep, held) costs no transform update.
    const b2Vec2 p = body->GetPosition();
    const float angle = body->GetAngle();
    if (V(p) == rb->writtenBodyPosition_ && angle == rb->writtenBodyAngle_) continue;
    rb->writtenBodyPosition_ = V(p);
    rb->writtenBodyAngle_ = angle;
    // Written as a pose in the plane; the transform doesn't list itself for physics, which wrote it.
    Transform& t = rb->transform();
    t.SetPose2DFromPhysics(V(p), angle);
    rb->syncedPosition_ = t.position();
    rb->syncedRotation_ = t.rotation();
  }
}

}  // namespace kestrune::engine
