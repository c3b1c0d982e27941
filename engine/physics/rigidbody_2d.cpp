/*
 * Passes a component's settings, pose and motion to its Box2D body and reads them back. Fields and
 * the transform are written even without a body, while velocities and forces are then dropped.
 * Settings run through ApplySettings and then ApplyMass, in that order, because type and rotation
 * changes make Box2D recompute the mass. Pose setters also record the transform they wrote, so
 * that the next reconcile doesn't hand it over again.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>
#include <glm/trigonometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_world.h"

namespace kestrune::engine {

namespace {
glm::vec2 V(b2Vec2 v) { return {v.x, v.y}; }
b2Vec2 B2(glm::vec2 v) { return {v.x, v.y}; }
}  // namespace

void Rigidbody2D::DescribeFields(FieldSet<Rigidbody2D>& f) {
  f.Add("bodyType", &Rigidbody2D::bodyType)
      .Add("simulated", &Rigidbody2D::simulated)
      .Add("mass", &Rigidbody2D::mass, PhysicsLimits::kMass)
      .Add("gravityScale", &Rigidbody2D::gravityScale, PhysicsLimits::kFactor)
      .Add("linearDrag", &Rigidbody2D::linearDrag, PhysicsLimits::kDamping)
      .Add("angularDrag", &Rigidbody2D::angularDrag, PhysicsLimits::kDamping)
      .Add("freezePositionX", &Rigidbody2D::freezePositionX)
      .Add("freezePositionY", &Rigidbody2D::freezePositionY)
      .Add("freezeRotation", &Rigidbody2D::freezeRotation);
}

Rigidbody2D::~Rigidbody2D() { PhysicsWorld::LeaveOnDestroy(*this); }

void Rigidbody2D::OnEngineEnabledChanged(bool enabled) { PhysicsWorld::FollowEnabled(*this, enabled); }

void Rigidbody2D::OnDestroy() { PhysicsWorld::Get().EndJointsOf(*this); }

Rigidbody2D::Applied Rigidbody2D::Wanted() const {
  // Filled by position: the order must follow the members of Applied. Four floats sit side by
  // side, so a swap would still compile.
  return {bodyType, simulated, mass, gravityScale, linearDrag, angularDrag, freezePositionX, freezePositionY,
          freezeRotation};
}

void Rigidbody2D::ApplySettings() {
  if (!body_) return;
  const Applied want = Wanted();
  if (want.bodyType != applied_.bodyType) {
    body_->SetType(bodyType == RigidbodyType2D::Static      ? b2_staticBody
                   : bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                            : b2_dynamicBody);
  }
  if (body_->IsEnabled() != simulated) body_->SetEnabled(simulated);
  body_->SetGravityScale(guard_(gravityScale, PhysicsLimits::kFactor, *this, "gravityScale"));
  body_->SetLinearDamping(guard_(linearDrag, PhysicsLimits::kDamping, *this, "linearDrag"));
  body_->SetAngularDamping(guard_(angularDrag, PhysicsLimits::kDamping, *this, "angularDrag"));
  // A change makes Box2D zero the spin and work out the mass anew from the fixtures, undoing what
  // ApplyMass set.
  if (body_->IsFixedRotation() != freezeRotation) body_->SetFixedRotation(freezeRotation);
  applied_ = want;
  massDirty_ = true;  // Box2D recomputes mass on type and rotation changes
}

// Scales the shapes' mass and inertia to the wanted mass. With shapes of mass 4, inertia 10 about
// the origin and a centre 1 away, the inertia about the centre is 10 - 4 = 6; for a mass of 2 it
// becomes 3, handed over as 3 + 2 = 5 because Box2D takes it about the origin.
void Rigidbody2D::ApplyMass() {
  massDirty_ = false;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures; otherwise GetMassData would return the mass and inertia set by
  // the previous call.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  const float centerSq = b2Dot(data.center, data.center);
  const float shapeMass = data.mass;
  const float shapeInertia = data.I - shapeMass * centerSq;  // about the centre of mass
  const float kg = guard_(mass, PhysicsLimits::kMass, *this, "mass");
  const float m = kg > 0 ? kg : 1.0f;  // Box2D can't move a body without mass
  float inertia = shapeMass > 0 ? shapeInertia * (m / shapeMass) : 0.0f;
  if (inertiaOverride_ >= 0) inertia = inertiaOverride_;
  data.mass = m;
  data.I = inertia + m * centerSq;
  body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType = type;
  ApplySettings();
  ApplyMass();
}
void Rigidbody2D::SetSimulated(bool on) {
  simulated = on;
  ApplySettings();
  ApplyMass();
}
void Rigidbody2D::SetMass(float kg) {
  mass = kg;
  // ApplySettings is skipped, so the record is updated by hand; else the comparison before the
  // next step would see a change.
  applied_.mass = kg;
  ApplyMass();
}
void Rigidbody2D::SetFreeze(bool x, bool y, bool rotation) {
  freezePositionX = x;
  freezePositionY = y;
  freezeRotation = rotation;
  ApplySettings();
  ApplyMass();
}

glm::vec2 Rigidbody2D::position() const {
  return body_ ? V(body_->GetPosition()) : glm::vec2(transform().position());
}
void Rigidbody2D::SetPosition(glm::vec2 p) {
  p = guard_(p, PhysicsLimits::kCoordinate, *this, "position");
  Transform& t = transform();
  t.SetPosition(glm::vec3(p, t.position().z));
  if (!body_) return;
  Teleport(B2(p), body_->GetAngle());
  // Only the position is marked as synced: the teleport kept the body's angle, so a rotation
  // written to the transform earlier is still followed later.
  syncedPosition_ = t.position();
}
void Rigidbody2D::SetPositionAndTransformRotation(glm::vec2 p, const glm::quat& rotation) {
  p = guard_(p, PhysicsLimits::kCoordinate, *this, "position");
  Transform& t = transform();
  t.SetPosition(glm::vec3(p, t.position().z));
  t.SetRotation(rotation);
  if (!body_) return;
  syncedPosition_ = t.position();
  if (t.rotation() == syncedRotation_) {
    Place(B2(p), body_->GetAngle());  // SetPosition's teleport is all there is to hand over
    // As after the reconcile's teleport: the transform holds the pose the body now has.
    writtenBodyPosition_ = p;
    writtenBodyAngle_ = body_->GetAngle();
  } else
    PhysicsWorld::Get().FollowTransform(*this);  // the teleport the reconcile would make, without the first
}
float Rigidbody2D::rotation() const { return body_ ? glm::degrees(body_->GetAngle()) : transform().rotationZ(); }
void Rigidbody2D::SetRotation(float degrees) {
  degrees = guard_.Angle(degrees, *this, "rotation");
  Transform& t = transform();
  t.SetRotationZ(degrees);
  if (!body_) return;
  Teleport(body_->GetPosition(), glm::radians(degrees));
  syncedRotation_ = t.rotation();
}
// Ends the run of equal placements, so Place hands its next pose over even if it is the one it
// placed last.
void Rigidbody2D::Teleport(b2Vec2 p, float angle) {
  body_->SetTransform(p, angle);
  placedRepeats_ = 0;
}

// A kid standing still is placed where it stands every frame. The first repeat of a pose still
// teleports: Box2D may then shrink the body's broad-phase box, widened ahead of the move that
// came before. From the second repeat on, the teleport would leave Box2D exactly as it is (same
// pose, same box), so it is left out; a dynamic body always teleports, as the teleport also
// restarts its swept motion.
void Rigidbody2D::Place(b2Vec2 p, float angle) {
  // The body's own pose is compared too, since a step may have moved it after the last placement.
  // When a body that isn't dynamic is placed at one pose over and over, the first call sets the
  // count to 1, the second teleports and makes it 2, and later ones return early, leaving it at 2.
  const bool repeat = placedRepeats_ > 0 && V(p) == placedPosition_ && angle == placedAngle_ &&
                      body_->GetPosition() == p && body_->GetAngle() == angle;
  if (repeat && placedRepeats_ >= 2 && body_->GetType() != b2_dynamicBody) {
    PhysicsWorld::Get().NoteTeleportLeftOut();
    return;
  }
  body_->SetTransform(p, angle);
  placedRepeats_ = repeat ? placedRepeats_ + 1 : 1;
  placedPosition_ = V(p);
  placedAngle_ = angle;
}

glm::vec2 Rigidbody2D::velocity() const { return body_ ? V(body_->GetLinearVelocity()) : glm::vec2(0.0f); }
void Rigidbody2D::SetVelocity(glm::vec2 v) {
  if (body_) body_->SetLinearVelocity(B2(guard_(v, PhysicsLimits::kSpeed, *this, "velocity")));
}
float Rigidbody2D::angularVelocity() const { return body_ ? glm::degrees(body_->GetAngularVelocity()) : 0.0f; }
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_)
    body_->SetAngularVelocity(glm::radians(guard_(degreesPerSecond, PhysicsLimits::kAngularSpeed, *this, "angularVelocity")));
}
float Rigidbody2D::inertia() const {
  if (!body_) return inertiaOverride_ > 0 ? inertiaOverride_ : 0.0f;
  const b2Vec2 c = body_->GetLocalCenter();
  // Box2D gives the inertia about the body's origin; taking off mass times squared distance moves
  // it to the centre of mass, as in 5 - 2 * 1 = 3.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}
void Rigidbody2D::SetInertia(float value) {
  // A negative value is stored as 0, since below 0 the override means that the shapes decide.
  inertiaOverride_ = value < 0 ? 0 : guard_(value, PhysicsLimits::kInertia, *this, "inertia");
  ApplyMass();
}
glm::vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? V(body_->GetWorldCenter()) : position(); }
glm::vec2 Rigidbody2D::GetPointVelocity(glm::vec2 p) const {
  return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B2(p))) : glm::vec2(0.0f);
}

void Rigidbody2D::AddForce(glm::vec2 force) {
  if (body_) body_->ApplyForceToCenter(B2(guard_(force, PhysicsLimits::kForce, *this, "force")), true);
}
void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 p) {
  if (body_)
    body_->ApplyForce(B2(guard_(force, PhysicsLimits::kForce, *this, "force")),
                      B2(guard_(p, PhysicsLimits::kCoordinate, *this, "position")), true);
}
void Rigidbody2D::AddTorque(float torque) {
  if (body_) body_->ApplyTorque(guard_(torque, PhysicsLimits::kForce, *this, "torque"), true);
}
void Rigidbody2D::MovePosition(glm::vec2 p) {
  // Only stored, with or without a body; a second call before the target is used replaces the
  // first. The flag is needed because the origin is a valid target too.
  moveTarget_ = guard_(p, PhysicsLimits::kCoordinate, *this, "position");
  hasMoveTarget_ = true;
}

bool Rigidbody2D::IsSleeping() const { return !body_ || !body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  // Box2D also clears the velocities and pending forces of a body put to sleep.
  if (body_) body_->SetAwake(false);
}

template void ComponentRegistry::Register<Rigidbody2D>();

}  // namespace kestrune::engine
