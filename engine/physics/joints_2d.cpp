/*
 * Turns the settings of five joint components into Box2D joints. Build creates the joint between
 * two bodies, where a is the connected body and b the component's own, and fixes what is taken
 * once, such as anchors, slider axis and reference angle. Sync then writes the adjustable values
 * into that joint, passing the numbers through guard_. Sync casts joint() without a null test, so
 * it needs a joint that Build has made; the angle and translation readers return 0 without one.
 */
#include "engine/physics/joints_2d.h"

#include <box2d/box2d.h>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune::engine {

namespace {
b2Vec2 B2(glm::vec2 v) { return {v.x, v.y}; }

constexpr float kPointSpringMaxForce = 1.0e6f;  // N: a point spring is not meant to give way

// The order of the bodies gives readings their sign: Box2D measures B against A, so swapping them
// would flip jointAngle, jointTranslation and the meaning of the limits.
template <class Def>
void Connect(Def& def, b2Body& a, b2Body& b, bool collide) {
  def.bodyA = &a;
  def.bodyB = &b;
  def.collideConnected = collide;
}
}  // namespace

// Sync guards these numbers with the same ranges as given here, because the fields are public and
// code can write them directly. Change a range in both places.
void HingeJoint2D::DescribeFields(FieldSet<HingeJoint2D>& f) {
  f.Add("useLimits", &HingeJoint2D::useLimits)
      .Add("lowerAngle", &HingeJoint2D::lowerAngle, PhysicsLimits::kAngle)
      .Add("upperAngle", &HingeJoint2D::upperAngle, PhysicsLimits::kAngle)
      .Add("useMotor", &HingeJoint2D::useMotor)
      .Add("motorSpeed", &HingeJoint2D::motorSpeed, PhysicsLimits::kAngularSpeed)
      .Add("maxMotorTorque", &HingeJoint2D::maxMotorTorque, PhysicsLimits::kMaxForce);
}

b2Joint* HingeJoint2D::Build(b2Body& a, b2Body& b, glm::vec2, glm::vec2 worldConnectedAnchor) {
  b2RevoluteJointDef def;
  Connect(def, a, b, enableCollision);
  // The connected anchor arrives in world space and is converted to a's local space; this body's
  // anchor is local already, so the world anchor parameter stays unnamed.
  def.localAnchorA = a.GetLocalPoint(B2(worldConnectedAnchor));
  def.localAnchorB = B2(anchor);
  // Makes the pose at build time the zero of the joint angle. With a at 10 degrees and b at 40 the
  // reference is 30, so jointAngle starts at 0 and reads 15 once b reaches 55.
  def.referenceAngle = b.GetAngle() - a.GetAngle();
  return a.GetWorld()->CreateJoint(&def);
}

void HingeJoint2D::Sync() {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  const float lower = guard_(lowerAngle, PhysicsLimits::kAngle, *this, "lowerAngle");
  const float upper = guard_(upperAngle, PhysicsLimits::kAngle, *this, "upperAngle");
  j->EnableLimit(useLimits);
  // Box2D requires lower <= upper, so limits entered the wrong way round are sorted: 30 and -10
  // become -10..30. Fields hold degrees, Box2D takes radians.
  j->SetLimits(glm::radians(std::min(lower, upper)), glm::radians(std::max(lower, upper)));
  j->EnableMotor(useMotor);
  j->SetMotorSpeed(glm::radians(guard_(motorSpeed, PhysicsLimits::kAngularSpeed, *this, "motorSpeed")));
  j->SetMaxMotorTorque(guard_(maxMotorTorque, PhysicsLimits::kMaxForce, *this, "maxMotorTorque"));
}

float HingeJoint2D::jointAngle() const {
  return joint() ? glm::degrees(static_cast<b2RevoluteJoint*>(joint())->GetJointAngle()) : 0.0f;
}

// Body angles come from rotations of 0..360 degrees, so a raw difference can be a turn off the
// short way round (350 against 10 reads 340, not -20): it is wrapped into -180..180.
float HingeJoint2D::referenceAngle() const {
  if (!joint()) return 0.0f;
  // std::remainder rounds the quotient to the nearest whole number, so 340 / 360 counts as one
  // turn and gives -20; std::fmod would leave 340.
  return std::remainder(glm::degrees(static_cast<b2RevoluteJoint*>(joint())->GetReferenceAngle()), 360.0f);
}

void SpringJoint2D::DescribeFields(FieldSet<SpringJoint2D>& f) {
  f.Add("distance", &SpringJoint2D::distance, PhysicsLimits::kDistance)
      .Add("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
      .Add("frequency", &SpringJoint2D::frequency, PhysicsLimits::kFrequency)
      .Add("dampingRatio", &SpringJoint2D::dampingRatio, PhysicsLimits::kDamping);
}

b2Joint* SpringJoint2D::Build(b2Body& a, b2Body& b, glm::vec2 worldAnchor, glm::vec2 worldConnectedAnchor) {
  // Remembers which joint type is created, since the fields can change afterwards. Sync picks its
  // cast from this flag; asking isPointSpring() there could cast a distance joint to a mouse
  // joint. BuiltKindChanged compares the two.
  builtAsPoint_ = isPointSpring();
  if (builtAsPoint_) {
    b2MouseJointDef point;
    // Passes false rather than enableCollision, so the two bodies of a point spring do not collide
    // with each other.
    Connect(point, a, b, false);
    point.target = B2(worldAnchor);  // fixes the anchor on this body; Sync moves the target
    point.maxForce = kPointSpringMaxForce;
    return a.GetWorld()->CreateJoint(&point);
  }
  b2DistanceJointDef def;
  Connect(def, a, b, enableCollision);
  def.localAnchorA = a.GetLocalPoint(B2(worldConnectedAnchor));
  def.localAnchorB = B2(anchor);
  // Overwrites the public field, so Sync later uses the measured length too. Anchors at (0, 0) and
  // (3, 4) set distance to 5. It has to happen before the next line reads the field.
  if (autoConfigureDistance) distance = b2Distance(B2(worldAnchor), B2(worldConnectedAnchor));
  def.length = std::max(guard_(distance, PhysicsLimits::kDistance, *this, "distance"), b2_linearSlop);
  b2Joint* joint = a.GetWorld()->CreateJoint(&def);
  return joint;
}

void SpringJoint2D::Sync() {
  if (builtAsPoint_) {
    auto* point = static_cast<b2MouseJoint*>(joint());
    const glm::vec2 c = guard_(connectedAnchor, PhysicsLimits::kCoordinate, *this, "connectedAnchor");
    // connectedAnchor is local to body A, so the target is worked out again in each Sync and
    // follows both a moving body and an edited anchor.
    const b2Vec2 to = point->GetBodyA()->GetWorldPoint(B2(c));
    // Moving the target wakes the body; an unchanged one is skipped, so a body at rest can stay
    // asleep.
    if (point->GetTarget() != to) point->SetTarget(to);
    float stiffness = 0, damping = 0;
    // Stiffness and damping depend on the bodies' masses, so computing them here also picks up
    // mass changes. For 1 Hz, ratio 0.5 and a 2 kg body against a static one, omega is 6.28:
    // stiffness is 2 * 6.28^2, about 79, and damping 2 * 2 * 0.5 * 6.28, about 12.6.
    b2LinearStiffness(stiffness, damping, guard_(frequency, PhysicsLimits::kFrequency, *this, "frequency"),
                      guard_(dampingRatio, PhysicsLimits::kDamping, *this, "dampingRatio"), point->GetBodyA(),
                      point->GetBodyB());
    point->SetStiffness(stiffness);
    point->SetDamping(damping);
    return;
  }
  auto* j = static_cast<b2DistanceJoint*>(joint());
  const float length = guard_(distance, PhysicsLimits::kDistance, *this, "distance");
  const float hz = guard_(frequency, PhysicsLimits::kFrequency, *this, "frequency");
  j->SetLength(length);
  if (hz > 0) {
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, hz, guard_(dampingRatio, PhysicsLimits::kDamping, *this, "dampingRatio"),
                      j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    // Opens the length range again, which an earlier Sync with frequency 0 may have narrowed; the
    // spring needs that room to stretch and shrink.
    j->SetMinLength(0);
    j->SetMaxLength(b2_maxFloat);
  } else {
    j->SetStiffness(0);
    j->SetDamping(0);
    j->SetMinLength(length);
    j->SetMaxLength(length);
  }
}

void SliderJoint2D::DescribeFields(FieldSet<SliderJoint2D>& f) {
  f.Add("angle", &SliderJoint2D::angle, PhysicsLimits::kAngle)
      .Add("useLimits", &SliderJoint2D::useLimits)
      .Add("lowerTranslation", &SliderJoint2D::lowerTranslation, PhysicsLimits::kCoordinate)
      .Add("upperTranslation", &SliderJoint2D::upperTranslation, PhysicsLimits::kCoordinate)
      .Add("useMotor", &SliderJoint2D::useMotor)
      .Add("motorSpeed", &SliderJoint2D::motorSpeed, PhysicsLimits::kSpeed)
      .Add("maxMotorForce", &SliderJoint2D::maxMotorForce, PhysicsLimits::kMaxForce);
}

b2Joint* SliderJoint2D::Build(b2Body& a, b2Body& b, glm::vec2, glm::vec2 worldConnectedAnchor) {
  b2PrismaticJointDef def;
  Connect(def, a, b, enableCollision);
  def.localAnchorA = a.GetLocalPoint(B2(worldConnectedAnchor));
  def.localAnchorB = B2(anchor);
  const float rad = glm::radians(guard_.Angle(angle, *this, "angle"));
  // The angle is a world direction, but Box2D stores the axis in a's space, so the line turns with
  // a afterwards. With angle 90 and a turned by 30 degrees the local axis points at 60. Sync does
  // not read angle, so a change shows only after another Build.
  def.localAxisA = a.GetLocalVector(b2Vec2(std::cos(rad), std::sin(rad)));
  def.localAxisA.Normalize();
  // Holds the bodies at the relative rotation they have now; a reference of 0 would make the joint
  // turn them until their angles matched.
  def.referenceAngle = b.GetAngle() - a.GetAngle();
  return a.GetWorld()->CreateJoint(&def);
}

void SliderJoint2D::Sync() {
  auto* j = static_cast<b2PrismaticJoint*>(joint());
  const float lower = guard_(lowerTranslation, PhysicsLimits::kCoordinate, *this, "lowerTranslation");
  const float upper = guard_(upperTranslation, PhysicsLimits::kCoordinate, *this, "upperTranslation");
  j->EnableLimit(useLimits);
  // Sorted as for the hinge, but these are lengths and need no conversion. They count from where
  // the two anchors meet along the axis, not from the pose at build time.
  j->SetLimits(std::min(lower, upper), std::max(lower, upper));
  j->EnableMotor(useMotor);
  j->SetMotorSpeed(guard_(motorSpeed, PhysicsLimits::kSpeed, *this, "motorSpeed"));
  j->SetMaxMotorForce(guard_(maxMotorForce, PhysicsLimits::kMaxForce, *this, "maxMotorForce"));
}

float SliderJoint2D::jointTranslation() const {
  // The offset from the connected anchor to this body's anchor along the axis, so anchors built 2
  // units apart on the line read 2 at once, not 0.
  return joint() ? static_cast<b2PrismaticJoint*>(joint())->GetJointTranslation() : 0.0f;
}

void TargetJoint2D::DescribeFields(FieldSet<TargetJoint2D>& f) {
  f.Add("target", &TargetJoint2D::target, PhysicsLimits::kCoordinate)
      .Add("maxForce", &TargetJoint2D::maxForce, PhysicsLimits::kMaxForce)
      .Add("frequency", &TargetJoint2D::frequency, PhysicsLimits::kFrequency)
      .Add("dampingRatio", &TargetJoint2D::dampingRatio, PhysicsLimits::kDamping);
}

b2Joint* TargetJoint2D::Build(b2Body& a, b2Body& b, glm::vec2 worldAnchor, glm::vec2) {
  b2MouseJointDef def;
  Connect(def, a, b, false);
  // Box2D takes the anchor on the body from the first target; the real target follows in Sync.
  def.target = B2(worldAnchor);
  // The definition's maximum force is still its default of 0, so the joint pulls with nothing
  // until Sync sets it.
  return a.GetWorld()->CreateJoint(&def);
}

void TargetJoint2D::Sync() {
  auto* j = static_cast<b2MouseJoint*>(joint());
  // Already a world point, unlike the point spring's connectedAnchor, so body A's transform plays
  // no part.
  const b2Vec2 to = B2(guard_(target, PhysicsLimits::kCoordinate, *this, "target"));
  if (j->GetTarget() != to) j->SetTarget(to);
  j->SetMaxForce(guard_(maxForce, PhysicsLimits::kMaxForce, *this, "maxForce"));
  float stiffness = 0, damping = 0;
  b2LinearStiffness(stiffness, damping, guard_(frequency, PhysicsLimits::kFrequency, *this, "frequency"),
                    guard_(dampingRatio, PhysicsLimits::kDamping, *this, "dampingRatio"), j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

void FrictionJoint2D::DescribeFields(FieldSet<FrictionJoint2D>& f) {
  f.Add("maxForce", &FrictionJoint2D::maxForce, PhysicsLimits::kMaxForce)
      .Add("maxTorque", &FrictionJoint2D::maxTorque, PhysicsLimits::kMaxForce);
}

b2Joint* FrictionJoint2D::Build(b2Body& a, b2Body& b, glm::vec2, glm::vec2 worldConnectedAnchor) {
  b2FrictionJointDef def;
  Connect(def, a, b, enableCollision);
  def.localAnchorA = a.GetLocalPoint(B2(worldConnectedAnchor));
  def.localAnchorB = B2(anchor);
  // Force and torque limits default to 0 in the definition; the joint slows nothing before the
  // first Sync.
  return a.GetWorld()->CreateJoint(&def);
}

void FrictionJoint2D::Sync() {
  auto* j = static_cast<b2FrictionJoint*>(joint());
  j->SetMaxForce(guard_(maxForce, PhysicsLimits::kMaxForce, *this, "maxForce"));
  j->SetMaxTorque(guard_(maxTorque, PhysicsLimits::kMaxForce, *this, "maxTorque"));
}

// These explicit instantiations provide the Register code that RegisterPhysics2DComponents calls.
// A new joint type in this file needs a line here and a call there.
template void ComponentRegistry::Register<HingeJoint2D>();
template void ComponentRegistry::Register<SpringJoint2D>();
template void ComponentRegistry::Register<SliderJoint2D>();
template void ComponentRegistry::Register<TargetJoint2D>();
template void ComponentRegistry::Register<FrictionJoint2D>();

}  // namespace kestrune::engine
