#pragma once

#include <array>
#include <string_view>

#include "engine/platform/enum_names.h"
#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

enum class PhysicsUpdateFrequency { FixedUpdate = 0, FrameTick = 1 };

// The physics mode of the running scene: the physics step runs in the engine's fixed-step phase,
// or inside the frame on frame ticks.
class PhysicsManager : public AutoSystemData<PhysicsManager> {
  KESTRUNE_COMPONENT(PhysicsManager, AutoSystemData<PhysicsManager>)

 public:
  PhysicsUpdateFrequency physicsUpdateUpdateFrequency = PhysicsUpdateFrequency::FixedUpdate;

  static void DescribeFields(engine::FieldSet<PhysicsManager>& f);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::PhysicsUpdateFrequency> {
  static constexpr std::array<std::pair<std::string_view, kestrune::PhysicsUpdateFrequency>, 2> values{
      {{"FixedUpdate", kestrune::PhysicsUpdateFrequency::FixedUpdate},
       {"FrameTick", kestrune::PhysicsUpdateFrequency::FrameTick}}};
};
