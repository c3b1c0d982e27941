#pragma once

#include <glm/vec2.hpp>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/physics/member_list.h"
#include "engine/physics/physics_limits.h"
#include "engine/core/objects/handle.h"

class b2Body;
class b2Joint;

namespace kestrune::engine {

class Rigidbody2D;

// Base of the joints. A joint ties the Rigidbody2D on its object to `connectedBody`, or to a
// fixed point of the world when that is none. It is built once both bodies exist and rebuilt
// when either comes back after being disabled. Tunable values are pushed to Box2D before every
// step, so writing a field takes effect at the next step. Box2D fixes a joint's anchors when it
// is made, so a changed `anchor` (or `connectedAnchor`, once not configured automatically)
// rebuilds the joint before the next step; disabling the component takes the joint out.
class Joint2D : public Component {
  KESTRUNE_COMPONENT(Joint2D, Component)

 public:
  Handle<Rigidbody2D> connectedBody;
  bool enableCollision = false;  // whether the two bodies still collide with each other
  glm::vec2 anchor{0.0f};        // on this body, local
  glm::vec2 connectedAnchor{0.0f};  // on the connected body (local), or a world point without one
  bool autoConfigureConnectedAnchor = true;  // place connectedAnchor on anchor when built

  ~Joint2D() override;
  static void DescribeFields(FieldSet<Joint2D>& f);

  b2Joint* joint() const { return joint_; }
  // The force (newtons) the joint applied in the last step.
  glm::vec2 reactionForce() const;

 protected:
  void OnEngineEnabledChanged(bool enabled) override;

  // Makes the Box2D joint between `a` (connected body or world) and `b` (own body), with the
  // anchors as world points.
  virtual b2Joint* Build(b2Body& a, b2Body& b, glm::vec2 worldAnchor, glm::vec2 worldConnectedAnchor) = 0;
  // Pushes the tunable values to the built joint.
  virtual void Sync() {}
  // Whether Sync carries a moved connectedAnchor to the built joint, so it needs no rebuild.
  virtual bool FollowsConnectedAnchor() const { return false; }
  // Whether the fields now ask for another kind of Box2D joint than the one built.
  virtual bool BuiltKindChanged() const { return false; }

  // Keeps the values handed to Box2D in range.
  ValueGuard guard_;

 private:
  friend class PhysicsWorld;
  friend class MemberList<Self>;
  b2Joint* joint_ = nullptr;
  Rigidbody2D* builtOwn_ = nullptr;
  Rigidbody2D* builtConnected_ = nullptr;
  bool dirty_ = true;
  bool bodyGone_ = false;  // a body it was tied to was destroyed: it never joins the world again
  glm::vec2 builtAnchor_{0.0f}, builtConnectedAnchor_{0.0f};  // as the joint was last built
  MemberSlot slot_;
};

}  // namespace kestrune::engine
