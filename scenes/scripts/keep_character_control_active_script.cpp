/*
 * Holds one diver in its self-moving state by setting two flags again on each update. The selector
 * names the diver, which is looked up every time, so a change of diver is followed at once.
 */
#include "scenes/scripts/keep_character_control_active_script.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "mechanics/interactions/dive/dive_character.h"
#include "mechanics/interactions/dive/dive_control.h"

namespace kestrune {

using Script = UpdatableSceneScript_KeepCharacterControlActive;

void Script::DescribeFields(engine::FieldSet<Script>& f) { f.Add("characterControl", &Script::characterControl); }

void Script::OnUpdate() {
  const DiveControlledCharacterSelector* selector = characterControl.get();
  // A missing selector is a set-up error and throws, whereas a selector with no diver at the
  // moment just skips the update.
  if (!selector)
    throw std::runtime_error(fmt::format("{} on '{}': characterControl names no DiveControlledCharacterSelector",
                                         "UpdatableSceneScript_KeepCharacterControlActive", gameObject().name()));
  engine::GameObject* diver = selector->diveCharacter.get();
  if (!diver) return;
  // The two parts are independent: a diver that lacks one still gets the other flag. This script
  // clears neither.
  if (auto* control = diver->GetComponent<DiveControlledCharacter>()) control->floatingThisFrame = true;
  if (auto* movement = diver->GetComponent<DiveCharacterMovementTarget>()) movement->targetActive = true;
}

template void engine::ComponentRegistry::Register<UpdatableSceneScript_KeepCharacterControlActive>();

}  // namespace kestrune
