#include "engine/physics/joints_2d.h"

#include <box2d/box2d.h>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/fields.h"

namespace kestrune::engine {

namespace {
b2Vec2 B2(glm::vec2 v) { return {v.x, v.y}; }

template <class Def>
void Connect(Def& def, b2Body& a, b2Body& b, bool collide) {
  def.bodyA = &a;
  def.bodyB = &b;
  def.collideConnected = collide;
}
}  // namespace

void HingeJoint2D::DescribeFields(FieldSet<HingeJoint2D>& f) {
  f.Add("useLimits", &HingeJoint2D::useLimits)
      .Add("lowerAngle", &HingeJoint2D::lowerAngle)
      .Add("upperAngle", &HingeJoint2D::upperAngle)
      .Add("useMotor", &HingeJoint2D::useMotor)
      .Add("motorSpeed", &HingeJoint2D::motorSpeed)
      .Add("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
}

b2Joint* HingeJoint2D::Build(b2Body& a, b2Body& b, glm::vec2, glm::vec2 worldConnectedAnchor) {
  b2RevoluteJointDef def;
  Connect(def, a, b, enableCollision);
  def.localAnchorA = a.GetLocalPoint(B2(worldConnectedAnchor));
  def.localAnchorB = B2(anchor);
  def.referenceAngle = b.GetAngle() - a.GetAngle();
  return a.GetWorld()->CreateJoint(&def);
}

void HingeJoint2D::Sync() {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  j->EnableLimit(useLimits);
  j->SetLimits(glm::radians(std::min(lowerAngle, upperAngle)), glm::radians(std::max(lowerAngle, upperAngle)));
  j->EnableMotor(useMotor);
  j->SetMotorSpeed(glm::radians(motorSpeed));
  j->SetMaxMotorTorque(maxMotorTorque);
}

float HingeJoint2D::jointAngle() const {
  return joint() ? glm::degrees(static_cast<b2RevoluteJoint*>(joint())->GetJointAngle()) : 0.0f;
}

void SpringJoint2D::DescribeFields(FieldSet<SpringJoint2D>& f) {
  f.Add("distance", &SpringJoint2D::distance)
      .Add("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
      .Add("frequency", &SpringJoint2D::frequency)
      .Add("dampingRatio", &SpringJoint2D::dampingRatio);
}

b2Joint* SpringJoint2D::Build(b2Body& a, b2Body& b, glm::vec2 worldAnchor, glm::vec2 worldConnectedAnchor) {
  b2DistanceJointDef def;
  Connect(def, a, b, enableCollision);
  def.localAnchorA = a.GetLocalPoint(B2(worldConnectedAnchor));
  def.localAnchorB = B2(anchor);
  if (autoConfigureDistance) distance = b2Distance(B2(worldAnchor), B2(worldConnectedAnchor));
  def.length = std::max(distance, b2_linearSlop);
  b2Joint* joint = a.GetWorld()->CreateJoint(&def);
  return joint;
}

void SpringJoint2D::Sync() {
  auto* j = static_cast<b2DistanceJoint*>(joint());
  j->SetLength(distance);
  if (frequency > 0) {
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    j->SetMinLength(0);
    j->SetMaxLength(b2_maxFloat);
  } else {
    j->SetStiffness(0);
    j->SetDamping(0);
    j->SetMinLength(distance);
    j->SetMaxLength(distance);
  }
}

void SliderJoint2D::DescribeFields(FieldSet<SliderJoint2D>& f) {
  f.Add("angle", &SliderJoint2D::angle)
      .Add("useLimits", &SliderJoint2D::useLimits)
      .Add("lowerTranslation", &SliderJoint2D::lowerTranslation)
      .Add("upperTranslation", &SliderJoint2D::upperTranslation)
      .Add("useMotor", &SliderJoint2D::useMotor)
      .Add("motorSpeed", &SliderJoint2D::motorSpeed)
      .Add("maxMotorForce", &SliderJoint2D::maxMotorForce);
}

b2Joint* SliderJoint2D::Build(b2Body& a, b2Body& b, glm::vec2, glm::vec2 worldConnectedAnchor) {
  b2PrismaticJointDef def;
  Connect(def, a, b, enableCollision);
  def.localAnchorA = a.GetLocalPoint(B2(worldConnectedAnchor));
  def.localAnchorB = B2(anchor);
  const float rad = glm::radians(angle);
  def.localAxisA = a.GetLocalVector(b2Vec2(std::cos(rad), std::sin(rad)));
  def.localAxisA.Normalize();
  def.referenceAngle = b.GetAngle() - a.GetAngle();
  return a.GetWorld()->CreateJoint(&def);
}

void SliderJoint2D::Sync() {
  auto* j = static_cast<b2PrismaticJoint*>(joint());
  j->EnableLimit(useLimits);
  j->SetLimits(std::min(lowerTranslation, upperTranslation), std::max(lowerTranslation, upperTranslation));
  j->EnableMotor(useMotor);
  j->SetMotorSpeed(motorSpeed);
  j->SetMaxMotorForce(maxMotorForce);
}

float SliderJoint2D::jointTranslation() const {
  return joint() ? static_cast<b2PrismaticJoint*>(joint())->GetJointTranslation() : 0.0f;
}

void TargetJoint2D::DescribeFields(FieldSet<TargetJoint2D>& f) {
  f.Add("target", &TargetJoint2D::target)
      .Add("maxForce", &TargetJoint2D::maxForce)
      .Add("frequency", &TargetJoint2D::frequency)
      .Add("dampingRatio", &TargetJoint2D::dampingRatio);
}

b2Joint* TargetJoint2D::Build(b2Body& a, b2Body& b, glm::vec2 worldAnchor, glm::vec2) {
  b2MouseJointDef def;
  Connect(def, a, b, false);
  // Box2D takes the anchor on the body from the first target; the real target follows in Sync.
  def.target = B2(worldAnchor);
  return a.GetWorld()->CreateJoint(&def);
}

void TargetJoint2D::Sync() {
  auto* j = static_cast<b2MouseJoint*>(joint());
  if (j->GetTarget() != B2(target)) j->SetTarget(B2(target));
  j->SetMaxForce(maxForce);
  float stiffness = 0, damping = 0;
  b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

void FrictionJoint2D::DescribeFields(FieldSet<FrictionJoint2D>& f) {
  f.Add("maxForce", &FrictionJoint2D::maxForce).Add("maxTorque", &FrictionJoint2D::maxTorque);
}

b2Joint* FrictionJoint2D::Build(b2Body& a, b2Body& b, glm::vec2, glm::vec2 worldConnectedAnchor) {
  b2FrictionJointDef def;
  Connect(def, a, b, enableCollision);
  def.localAnchorA = a.GetLocalPoint(B2(worldConnectedAnchor));
  def.localAnchorB = B2(anchor);
  return a.GetWorld()->CreateJoint(&def);
}

void FrictionJoint2D::Sync() {
  auto* j = static_cast<b2FrictionJoint*>(joint());
  j->SetMaxForce(std::max(0.0f, maxForce));
  j->SetMaxTorque(std::max(0.0f, maxTorque));
}

}  // namespace kestrune::engine
