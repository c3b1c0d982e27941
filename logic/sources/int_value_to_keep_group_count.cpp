/*
 * Copies an IntValue from a source object into the targetCount of the KeepGroupCount beside the
 * consumer, at each update.
 */
#include "logic/sources/int_value_to_keep_group_count.h"

#include "characters/spawners/count_keepers.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void IntValueToKeepGroupCount::DescribeFields(engine::FieldSet<IntValueToKeepGroupCount>& f) {
  f.Add("sourceObject", &IntValueToKeepGroupCount::sourceObject);
}

void IntValueToKeepGroupCount::Sys::OnUpdateInstance(IntValueToKeepGroupCount& consumer) {
  auto& keeper = RequireComponent<KeepGroupCount>(consumer.gameObject(), "IntValueToKeepGroupCount");
  const engine::GameObject& source =
      RequireObject(consumer.sourceObject, consumer.gameObject(), "sourceObject");
  // The number is passed on as it is, with zero and negative values included. Since it is assigned
  // anew each time, a targetCount written by other code holds only until this system next runs.
  keeper.targetCount = RequireComponent<IntValue>(source, "IntValueToKeepGroupCount.sourceObject").value;
}

template void engine::ComponentRegistry::Register<IntValueToKeepGroupCount>();
template void SystemRegistry::Register<IntValueToKeepGroupCount::Sys>(std::string_view);

}  // namespace kestrune
