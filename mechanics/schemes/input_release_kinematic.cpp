/*
 * Queues a touched character for release if its body is under outside kinematic control; the
 * KinematicRelease beside the scheme does the rest. The lookup of that component also serves the
 * rectangle scheme, which is why it takes the scheme's name for its error.
 */
#include "mechanics/schemes/input_release_kinematic.h"

#include <fmt/format.h>

#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "mechanics/schemes/scheme_reactions.h"
#include "physics/characters/kinematic_release.h"

namespace kestrune {

KinematicRelease& RequireKinematicRelease(const InputScheme& scheme, const char* schemeName) {
  if (auto* release = scheme.GetComponent<KinematicRelease>()) return *release;
  throw std::runtime_error(fmt::format("{} on '{}' needs a KinematicRelease", schemeName, scheme.gameObject().name()));
}

void Input_ReleaseKinematic::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::Touch) return;
  Character* character = SchemeReactions::TargetCharacter(e);
  if (!character) return;
  const CharacterPhysicsRigidbodyState* body = character->physicsRigidbodyState.get();
  if (!body || !body->isControlledKinematic) return;
  // The component is looked up only here, so its absence shows at the first touch that qualifies,
  // and before any feedback is played.
  RequireKinematicRelease(*this, "Input_ReleaseKinematic").charactersToRelease.Add(character);
  SchemeReactions::DoFeedback(*this, character->visiblePosition(), 0);
}

template void engine::ComponentRegistry::Register<Input_ReleaseKinematic>();

}  // namespace kestrune
