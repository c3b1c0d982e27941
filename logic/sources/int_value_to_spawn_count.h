#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Consumer: the own SpawnCount's count := the IntValue of sourceObject (Set), or += it every
// frame (Add, saturating at the int limits).
class IntValueToSpawnCount : public AutoSystemData<IntValueToSpawnCount> {
  KESTRUNE_COMPONENT(IntValueToSpawnCount, AutoSystemData<IntValueToSpawnCount>)

 public:
  enum class Mode { Set = 0, Add = 1 };
  static void DescribeFields(engine::FieldSet<IntValueToSpawnCount>& f);
  engine::Handle<engine::GameObject> sourceObject;
  Mode mode = Mode::Set;

  struct Sys : SimpleSystem<IntValueToSpawnCount> {
    void OnUpdateInstance(IntValueToSpawnCount& consumer) override;
  };
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::IntValueToSpawnCount::Mode> {
  using E = kestrune::IntValueToSpawnCount::Mode;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{{{"Set", E::Set}, {"Add", E::Add}}};
};
