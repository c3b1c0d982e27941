#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Value node: the IntValue of its object := how often the action on actionStateObject has
// started (Start) or finished (Finish), every frame.
class ActionStartCountToInt : public AutoSystemData<ActionStartCountToInt> {
  KESTRUNE_COMPONENT(ActionStartCountToInt, AutoSystemData<ActionStartCountToInt>)

 public:
  enum class Mode { Start = 0, Finish = 1 };
  static void DescribeFields(engine::FieldSet<ActionStartCountToInt>& f);
  engine::Handle<engine::GameObject> actionStateObject;
  Mode mode = Mode::Start;

  struct Sys : SimpleSystem<ActionStartCountToInt> {
    void OnUpdateInstance(ActionStartCountToInt& node) override;
  };
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::ActionStartCountToInt::Mode> {
  using E = kestrune::ActionStartCountToInt::Mode;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{{{"Start", E::Start}, {"Finish", E::Finish}}};
};
