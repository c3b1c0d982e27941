#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>
#include <glm/trigonometric.hpp>

#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"

namespace kestrune::engine {

namespace {
glm::vec2 V(b2Vec2 v) { return {v.x, v.y}; }
b2Vec2 B2(glm::vec2 v) { return {v.x, v.y}; }
}  // namespace

void Rigidbody2D::DescribeFields(FieldSet<Rigidbody2D>& f) {
  f.Add("bodyType", &Rigidbody2D::bodyType)
      .Add("simulated", &Rigidbody2D::simulated)
      .Add("mass", &Rigidbody2D::mass)
      .Add("gravityScale", &Rigidbody2D::gravityScale)
      .Add("linearDrag", &Rigidbody2D::linearDrag)
      .Add("angularDrag", &Rigidbody2D::angularDrag)
      .Add("freezePositionX", &Rigidbody2D::freezePositionX)
      .Add("freezePositionY", &Rigidbody2D::freezePositionY)
      .Add("freezeRotation", &Rigidbody2D::freezeRotation);
}

Rigidbody2D::~Rigidbody2D() {
  if (worldIndex_ >= 0) PhysicsWorld::Get().Remove(*this);
}

void Rigidbody2D::OnEngineEnabledChanged(bool enabled) {
  if (enabled)
    PhysicsWorld::Get().Add(*this);
  else
    PhysicsWorld::Get().Remove(*this);
}

Rigidbody2D::Applied Rigidbody2D::Wanted() const {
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
  body_->SetGravityScale(gravityScale);
  body_->SetLinearDamping(linearDrag);
  body_->SetAngularDamping(angularDrag);
  if (body_->IsFixedRotation() != freezeRotation) body_->SetFixedRotation(freezeRotation);
  applied_ = want;
  massDirty_ = true;  // Box2D recomputes mass on type and rotation changes
}

void Rigidbody2D::ApplyMass() {
  massDirty_ = false;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  const float centerSq = b2Dot(data.center, data.center);
  const float shapeMass = data.mass;
  const float shapeInertia = data.I - shapeMass * centerSq;  // about the centre of mass
  const float m = mass > 0 ? mass : 1.0f;  // Box2D can't move a body without mass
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
  Transform& t = transform();
  t.SetPosition(glm::vec3(p, t.position().z));
  if (!body_) return;
  body_->SetTransform(B2(p), body_->GetAngle());
  syncedPosition_ = t.position();
}
float Rigidbody2D::rotation() const { return body_ ? glm::degrees(body_->GetAngle()) : transform().rotationZ(); }
void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  t.SetRotationZ(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), glm::radians(degrees));
  syncedRotation_ = t.rotation();
}
glm::vec2 Rigidbody2D::velocity() const { return body_ ? V(body_->GetLinearVelocity()) : glm::vec2(0.0f); }
void Rigidbody2D::SetVelocity(glm::vec2 v) {
  if (body_) body_->SetLinearVelocity(B2(v));
}
float Rigidbody2D::angularVelocity() const { return body_ ? glm::degrees(body_->GetAngularVelocity()) : 0.0f; }
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}
float Rigidbody2D::inertia() const {
  if (!body_) return inertiaOverride_ > 0 ? inertiaOverride_ : 0.0f;
  const b2Vec2 c = body_->GetLocalCenter();
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}
void Rigidbody2D::SetInertia(float value) {
  inertiaOverride_ = value < 0 ? 0 : value;
  ApplyMass();
}
glm::vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? V(body_->GetWorldCenter()) : position(); }
glm::vec2 Rigidbody2D::GetPointVelocity(glm::vec2 p) const {
  return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B2(p))) : glm::vec2(0.0f);
}

void Rigidbody2D::AddForce(glm::vec2 force) {
  if (body_) body_->ApplyForceToCenter(B2(force), true);
}
void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 p) {
  if (body_) body_->ApplyForce(B2(force), B2(p), true);
}
void Rigidbody2D::AddTorque(float torque) {
  if (body_) body_->ApplyTorque(torque, true);
}
void Rigidbody2D::MovePosition(glm::vec2 p) {
  moveTarget_ = p;
  hasMoveTarget_ = true;
}

bool Rigidbody2D::IsSleeping() const { return !body_ || !body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

}  // namespace kestrune::engine
