#pragma once

#include "engine/physics/joint_2d.h"

namespace kestrune::engine {

// Lets the body turn about the anchor (a revolute joint). Angles are degrees, the joint angle
// being this body's rotation relative to the connected one since the joint was built.
class HingeJoint2D : public Joint2D {
  KESTRUNE_COMPONENT(HingeJoint2D, Joint2D)

 public:
  bool useLimits = false;
  float lowerAngle = 0, upperAngle = 0;  // degrees
  bool useMotor = false;
  float motorSpeed = 0;       // degrees per second
  float maxMotorTorque = 10000;  // N m
  static void DescribeFields(FieldSet<HingeJoint2D>& f);
  float jointAngle() const;  // degrees
  // Degrees, -180..180: this body's rotation relative to the connected one (the world without
  // one) when the joint was built, the short way round; 0 before. The same sense as jointAngle and the limits, so the bodies'
  // rotation difference now is referenceAngle() + jointAngle().
  float referenceAngle() const;

 protected:
  b2Joint* Build(b2Body& a, b2Body& b, glm::vec2 worldAnchor, glm::vec2 worldConnectedAnchor) override;
  void Sync() override;
};

// Keeps the anchors about `distance` apart with a damped spring (a distance joint with free
// minimum and maximum length). A frequency of 0 makes the distance rigid.
//
// A distance of 0 that is not configured automatically is a point spring: the anchor is pulled
// onto the connected anchor, which may move every step. Box2D's distance joint can't be that (it
// keeps its length at least the linear slop, so a body can't cross its anchor, and it fixes its
// anchors when made), so a point spring is a mouse joint whose target follows the connected
// anchor before every step; the connected body (a wall, the world) is not pulled back by it.
class SpringJoint2D : public Joint2D {
  KESTRUNE_COMPONENT(SpringJoint2D, Joint2D)

 public:
  float distance = 1;
  bool autoConfigureDistance = true;  // use the anchors' distance when built
  float frequency = 1;                // Hz
  float dampingRatio = 0;
  static void DescribeFields(FieldSet<SpringJoint2D>& f);
  bool isPointSpring() const { return !autoConfigureDistance && distance <= 0; }

 protected:
  b2Joint* Build(b2Body& a, b2Body& b, glm::vec2 worldAnchor, glm::vec2 worldConnectedAnchor) override;
  void Sync() override;
  bool FollowsConnectedAnchor() const override { return isPointSpring(); }
  bool BuiltKindChanged() const override { return builtAsPoint_ != isPointSpring(); }

 private:
  bool builtAsPoint_ = false;
};

// Lets the body move along one line and not turn (a prismatic joint).
class SliderJoint2D : public Joint2D {
  KESTRUNE_COMPONENT(SliderJoint2D, Joint2D)

 public:
  float angle = 0;  // degrees, world direction of the line when built
  bool useLimits = false;
  float lowerTranslation = 0, upperTranslation = 0;
  bool useMotor = false;
  float motorSpeed = 0;  // units per second
  float maxMotorForce = 10000;
  static void DescribeFields(FieldSet<SliderJoint2D>& f);
  float jointTranslation() const;

 protected:
  b2Joint* Build(b2Body& a, b2Body& b, glm::vec2 worldAnchor, glm::vec2 worldConnectedAnchor) override;
  void Sync() override;
};

// Pulls the anchor towards a world target with a damped spring of limited force (a mouse joint).
class TargetJoint2D : public Joint2D {
  KESTRUNE_COMPONENT(TargetJoint2D, Joint2D)

 public:
  glm::vec2 target{0.0f};  // world point
  float maxForce = 1000;   // N
  float frequency = 5;     // Hz
  float dampingRatio = 1;
  static void DescribeFields(FieldSet<TargetJoint2D>& f);

 protected:
  b2Joint* Build(b2Body& a, b2Body& b, glm::vec2 worldAnchor, glm::vec2 worldConnectedAnchor) override;
  void Sync() override;
};

// Slows relative motion and turning with at most a given force and torque.
class FrictionJoint2D : public Joint2D {
  KESTRUNE_COMPONENT(FrictionJoint2D, Joint2D)

 public:
  float maxForce = 1;   // N
  float maxTorque = 1;  // N m
  static void DescribeFields(FieldSet<FrictionJoint2D>& f);

 protected:
  b2Joint* Build(b2Body& a, b2Body& b, glm::vec2 worldAnchor, glm::vec2 worldConnectedAnchor) override;
  void Sync() override;
};

}  // namespace kestrune::engine
