#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "scenes/values/entry_point_address.h"

namespace kestrune {

// Scene-wide: the start-up of this run and the start level it chose.
class StartupState : public AutoSystemData<StartupState> {
  KESTRUNE_COMPONENT(StartupState, AutoSystemData<StartupState>)

 public:
  enum class State { NotStarted = 0, Starting = 1, Finished = 2 };
  static void DescribeFields(engine::FieldSet<StartupState>&) {}

  State state = State::NotStarted;
  EntryPointAddress entryPointAddress;  // NoAddress: no start level
};

// Set by the automatic reset before it reloads the bootstrap scene, so the start-up that
// follows begins at the first level.
struct AutoResetStaticState {
  static inline bool wasAutoResetting = false;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::StartupState::State> {
  using E = kestrune::StartupState::State;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{
      {{"NotStarted", E::NotStarted}, {"Starting", E::Starting}, {"Finished", E::Finished}}};
};
