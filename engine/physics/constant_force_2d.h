#pragma once

#include <glm/vec2.hpp>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/physics/member_list.h"
#include "engine/physics/physics_limits.h"

namespace kestrune::engine {

// A force and torque added to the Rigidbody2D on this object before every step.
class ConstantForce2D : public Component {
  KESTRUNE_COMPONENT(ConstantForce2D, Component)

 public:
  glm::vec2 force{0.0f};          // N, world space
  glm::vec2 relativeForce{0.0f};  // N, in the body's own frame
  float torque = 0;               // N m

  ~ConstantForce2D() override;
  static void DescribeFields(FieldSet<ConstantForce2D>& f);

 protected:
  void OnEngineEnabledChanged(bool enabled) override;

 private:
  friend class PhysicsWorld;
  friend class MemberList<Self>;
  MemberSlot slot_;
  ValueGuard guard_;
};

}  // namespace kestrune::engine
