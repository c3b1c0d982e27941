/*
 * Applies authored body settings to the members of a character group that sits on another object.
 * Both systems find the group through TargetGroup and then walk its members on each update, so a
 * member that joins later is covered from the next update on. SetConstraints writes freeze flags
 * straight to the engine bodies and reports a member without one, while SetKinematic goes through
 * the character's body state.
 */
#include "physics/characters/set_constraints.h"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

void RigidbodyConstraints2D::DescribeFields(engine::FieldSet<RigidbodyConstraints2D>& f) {
  f.Add("freezePositionX", &RigidbodyConstraints2D::freezePositionX)
      .Add("freezePositionY", &RigidbodyConstraints2D::freezePositionY)
      .Add("freezeRotation", &RigidbodyConstraints2D::freezeRotation);
}

void SetConstraints::DescribeFields(engine::FieldSet<SetConstraints>& f) {
  f.Add("targetGroupObject", &SetConstraints::targetGroupObject).Add("constraints", &SetConstraints::constraints);
}

void SetKinematic::DescribeFields(engine::FieldSet<SetKinematic>& f) {
  f.Add("targetGroupObject", &SetKinematic::targetGroupObject).Add("kinematic", &SetKinematic::kinematic);
}

namespace {
// Needs both the target object and a CharacterGroup on it; the field text goes to both lookups so
// that either failure can point to the authored field.
const CharacterGroup& TargetGroup(const engine::Handle<engine::GameObject>& target, const engine::Component& owner,
                                  const char* field) {
  return RequireComponent<CharacterGroup>(RequireObject(target, owner.gameObject(), field), field);
}
}  // namespace

void SetConstraints::Sys::OnUpdateInstance(SetConstraints& set) {
  const CharacterGroup& group = TargetGroup(set.targetGroupObject, set, "SetConstraints.targetGroupObject");
  const RigidbodyConstraints2D& c = set.constraints;
  const Character* bodiless = nullptr;
  for (const auto& member : group.groupObjects) {
    const Character* character = member.get();
    // An empty entry is passed over and doesn't count as a member without a body.
    if (!character) continue;
    const CharacterPhysicsRigidbodyState* state = character->physicsRigidbodyState.get();
    const CharacterPhysicsObject* object = state ? state->physicsObject.get() : nullptr;
    engine::Rigidbody2D* body = object ? object->physicsRigidbody() : nullptr;
    if (body)
      body->SetFreeze(c.freezePositionX, c.freezePositionY, c.freezeRotation);
    else if (!bodiless)
      bodiless = character;
  }
  // Thrown after the loop so that one bad member doesn't keep the rest from their flags: with A, B
  // and C where B has no body, A and C are set and the error names B.
  if (bodiless)
    throw std::runtime_error(fmt::format("SetConstraints on '{}': member '{}' of group '{}' has no physics body",
                                         set.gameObject().name(), bodiless->gameObject().name(),
                                         group.gameObject().name()));
}

void SetKinematic::Sys::OnUpdateInstance(SetKinematic& set) {
  const CharacterGroup& group = TargetGroup(set.targetGroupObject, set, "SetKinematic.targetGroupObject");
  // Empty entries are skipped; there is no body check here as in SetConstraints.
  for (const auto& member : group.groupObjects)
    if (Character* character = member.get())
      CharacterPhysicsRigidbodyStateUtils::SetIsControlledKinematic(character->bodyState(), set.kinematic);
}

template void engine::ComponentRegistry::Register<SetConstraints>();
template void engine::ComponentRegistry::Register<SetKinematic>();
template void SystemRegistry::Register<SetConstraints::Sys>(std::string_view);
template void SystemRegistry::Register<SetKinematic::Sys>(std::string_view);

}  // namespace kestrune
