/*
 * Publishes the direction a character group points along as an angle. The first member stands in
 * for the group: its pointing mode is checked, then the agreement of the group, and only then is
 * its direction converted. Each check that fails returns before the write, which is what keeps the
 * last angle.
 */
#include "logic/sources/shared_pointing_angle_to_float.h"

#include <cmath>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_pointing_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "scenes/values/float_value.h"

namespace kestrune {

void SharedPointingAngleToFloat::DescribeFields(engine::FieldSet<SharedPointingAngleToFloat>& f) {
  f.Add("groupObject", &SharedPointingAngleToFloat::groupObject);
}

void SharedPointingAngleToFloat::Sys::OnUpdate() {
  ForEach<SharedPointingAngleToFloat, FloatValue>([](SharedPointingAngleToFloat& source, FloatValue& value) {
    const engine::GameObject& groupObject = RequireObject(source.groupObject, source.gameObject(), "groupObject");
    const auto& group = RequireComponent<CharacterGroup>(groupObject, "SharedPointingAngleToFloat.groupObject");
    const Character* first = CharacterGroupUtils::FirstMember(group);
    // FirstMember gives null when there is no member to read a direction from.
    if (!first) return;
    const auto& state = RequireComponent<CharacterPointingState>(first->gameObject(), "SharedPointingAngleToFloat");
    // Members that all point at targets (or at nothing) share no direction: a stored direction
    // of an earlier request would be a stale angle.
    if (state.pointAtMode != CharacterPointAtMode::Direction) return;
    // Without this check the first member's direction would pass for that of the whole group.
    if (!CharacterGroupUtils::GroupSharesPointingDir(group)) return;
    // The result lies between -180 and 180: (0, 1) gives 90, (-1, 0) gives 180 and (0, -1) gives
    // -90. The length of the vector does not matter.
    value.value = std::atan2(state.pointAtDirection.y, state.pointAtDirection.x) * (180.0f / 3.14159265358979f);
  });
}

template void engine::ComponentRegistry::Register<SharedPointingAngleToFloat>();
template void SystemRegistry::Register<SharedPointingAngleToFloat::Sys>(std::string_view);

}  // namespace kestrune
