#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>

#include "engine/core/objects/component.h"
#include "engine/platform/enum_names.h"
#include "engine/core/files/field_set.h"
#include "engine/physics/member_list.h"
#include "engine/physics/physics_limits.h"

namespace kestrune::engine {

enum class EffectorForceMode2D { Constant = 0, InverseLinear = 1, InverseSquared = 2 };

// Pushes dynamic bodies whose colliders overlap this object's collider away from the collider's
// centre (a negative magnitude pulls them in). Applied before every step, at each body's centre
// of mass. The collider is usually a trigger.
class PointEffector2D : public Component {
  KESTRUNE_COMPONENT(PointEffector2D, Component)

 public:
  float forceMagnitude = 0;  // N at distance 1 for the inverse modes
  EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;
  float distanceScale = 1;   // scales the distance the inverse modes divide by
  std::uint32_t colliderMask = 0xffffffffu;  // layers it acts on

  ~PointEffector2D() override;
  static void DescribeFields(FieldSet<PointEffector2D>& f);
  void SetForceMagnitude(float magnitude) { forceMagnitude = magnitude; }

 protected:
  void OnEngineEnabledChanged(bool enabled) override;

 private:
  friend class PhysicsWorld;
  friend class MemberList<Self>;
  MemberSlot slot_;
  ValueGuard guard_;
};

}  // namespace kestrune::engine

template <>
struct kestrune::engine::EnumNames<kestrune::engine::EffectorForceMode2D> {
  static constexpr std::array<std::pair<std::string_view, kestrune::engine::EffectorForceMode2D>, 3> values{
      {{"Constant", kestrune::engine::EffectorForceMode2D::Constant},
       {"InverseLinear", kestrune::engine::EffectorForceMode2D::InverseLinear},
       {"InverseSquared", kestrune::engine::EffectorForceMode2D::InverseSquared}}};
};
