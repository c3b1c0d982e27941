/*
 * Copies a one-dimensional position into a float on the same object. Both components are looked up
 * again for each instance in each update, so nothing is cached, and whatever else wrote the
 * FloatValue before is overwritten.
 */
#include "logic/sources/position_1d_to_float_value.h"

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/require.h"
#include "scenes/values/float_value.h"

namespace kestrune {

void Position1DToFloatValue::Sys::OnUpdateInstance(Position1DToFloatValue& source) {
  const engine::GameObject& object = source.gameObject();
  RequireComponent<FloatValue>(object, "Position1DToFloatValue").value =
      RequireComponent<Position1D>(object, "Position1DToFloatValue").position;
}

template void engine::ComponentRegistry::Register<Position1DToFloatValue>();
template void SystemRegistry::Register<Position1DToFloatValue::Sys>(std::string_view);

}  // namespace kestrune
