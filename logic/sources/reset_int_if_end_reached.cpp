/*
 * Zeroes a counter while another object reports characters at the end of their way. The report is
 * only read here and not cleared, so the zeroing repeats in each update that finds the list
 * filled.
 */
#include "logic/sources/reset_int_if_end_reached.h"

#include "characters/bounds/directional_character_group_end_reached.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void ResetIntIfEndReached::DescribeFields(engine::FieldSet<ResetIntIfEndReached>& f) {
  f.Add("streamEndObject", &ResetIntIfEndReached::streamEndObject);
}

void ResetIntIfEndReached::Sys::OnUpdate() {
  ForEach<ResetIntIfEndReached, IntValue>([](ResetIntIfEndReached& reset, IntValue& value) {
    const engine::GameObject& end = RequireObject(reset.streamEndObject, reset.gameObject(), "streamEndObject");
    const auto& endReached =
        RequireComponent<DirectionalCharacterGroupEndReached>(end, "ResetIntIfEndReached.streamEndObject");
    // Additions made to the value earlier in the frame are lost, while later ones count up from 0.
    if (!endReached.characters().empty()) value.value = 0;
  });
}

template void engine::ComponentRegistry::Register<ResetIntIfEndReached>();
template void SystemRegistry::Register<ResetIntIfEndReached::Sys>(std::string_view);

}  // namespace kestrune
