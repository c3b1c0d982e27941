/*
 * Pushes one configured radius onto the members of a character group at each update. The group is
 * looked up through the target object again each time and nothing is remembered between updates,
 * so a changed radius or member list takes effect at the next one.
 */
#include "characters/entity/set_radius.h"

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/components/require.h"

namespace kestrune {

void SetRadius::DescribeFields(engine::FieldSet<SetRadius>& f) {
  f.Add("targetGroupObject", &SetRadius::targetGroupObject).Add("radius", &SetRadius::radius, {0, 100});
}

void SetRadius::Sys::OnUpdateInstance(SetRadius& setRadius) {
  const engine::GameObject& object = RequireObject(setRadius.targetGroupObject, setRadius.gameObject(), "targetGroupObject");
  const auto& group = RequireComponent<CharacterGroup>(object, "SetRadius");
  for (const auto& member : group.groupObjects) {
    Character* character = member.get();
    // An empty member handle or a character without a radius component is passed over, so one such
    // entry does not keep the others from getting the radius.
    if (!character || !character->radiusComponent) continue;
    CharacterPhysicsRigidbodyStateUtils::SetRadius(character->bodyState(), character->radiusComponent.ref(), setRadius.radius);
  }
}

template void engine::ComponentRegistry::Register<SetRadius>();
template void SystemRegistry::Register<SetRadius::Sys>(std::string_view);

}  // namespace kestrune
