/*
 * Copies a diver's climb progress into a float value on each update, so that code which reads
 * plain floats can follow a dive without knowing about it.
 */
#include "mechanics/interactions/dive/dive_progress_to_float.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "mechanics/interactions/dive/dive_control.h"
#include "scenes/values/float_value.h"

namespace kestrune {

void DiveProgressToFloat::DescribeFields(engine::FieldSet<DiveProgressToFloat>& f) {
  f.Add("progressObject", &DiveProgressToFloat::progressObject);
}

void DiveProgressToFloat::Sys::OnUpdateInstance(DiveProgressToFloat& source) {
  const engine::GameObject& object = source.gameObject();
  const engine::GameObject& progress = RequireObject(source.progressObject, object, "progressObject");
  // The FloatValue belongs to this component's own object and the DiveProgress to progressObject.
  // Anything else written to that value is replaced at the next update.
  RequireComponent<FloatValue>(object, "DiveProgressToFloat").value =
      RequireComponent<DiveProgress>(progress, "DiveProgressToFloat").progress;
}

template void engine::ComponentRegistry::Register<DiveProgressToFloat>();
template void SystemRegistry::Register<DiveProgressToFloat::Sys>(std::string_view);

}  // namespace kestrune
