/*
 * Tells whether a dive is moving upwards by reading a flag on the DiveProgress of another object;
 * the movement itself is not measured here.
 */
#include "logic/conditions/condition_dive.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "mechanics/interactions/dive/dive_control.h"

namespace kestrune {

void Condition_IsDivingUp::DescribeFields(engine::FieldSet<Condition_IsDivingUp>& f) {
  f.Add("progressObject", &Condition_IsDivingUp::progressObject);
}

bool Condition_IsDivingUp::Evaluate() const {
  const engine::GameObject& progress = RequireObject(progressObject, gameObject(), "progressObject");
  // Nothing is cached between calls, so pointing progressObject at another object takes effect at
  // the next evaluation.
  return RequireComponent<DiveProgress>(progress, "Condition_IsDivingUp").isMovingUp;
}

template void engine::ComponentRegistry::Register<Condition_IsDivingUp>();
template void SystemRegistry::Register<Condition_IsDivingUp::Sys>(std::string_view);

}  // namespace kestrune
