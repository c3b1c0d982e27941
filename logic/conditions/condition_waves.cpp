/*
 * Turns the emptiness of a wave's actionWaveData into a condition, which ConditionSystem ANDs into
 * the BoolValue of the condition's object.
 */
#include "logic/conditions/condition_waves.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "logic/conditions/condition_lookup.h"
#include "mechanics/interactions/waves/wave_component.h"

namespace kestrune {

void Condition_WaveIsEmpty::DescribeFields(engine::FieldSet<Condition_WaveIsEmpty>& f) {
  f.Add("waveObject", &Condition_WaveIsEmpty::waveObject);
}

bool Condition_WaveIsEmpty::Evaluate() const {
  // A missing wave object or WaveComponent throws; it does not pass for an empty wave.
  return conditions::NeedOn<WaveComponent>(waveObject, *this, "waveObject").actionWaveData.empty();
}

template void engine::ComponentRegistry::Register<Condition_WaveIsEmpty>();
template void SystemRegistry::Register<Condition_WaveIsEmpty::Sys>(std::string_view);

}  // namespace kestrune
