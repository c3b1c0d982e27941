/*
 * Gives the voice, state, bounds, hole and input settings their field names and compiles their
 * registration with the component registry. DescribeFields is static and works on pointers to
 * members, so it describes a setting without needing an object of it. The two settings without
 * fields, one for talking and one tied to the mouse, appear only among the instantiations at the
 * end. Those lines instantiate Register for a type but do not call it.
 */
#include "characters/spawning/walk_run_spawn_settings.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

// Settings of the spawned characters' state, voice, bounds and input.

namespace kestrune {

void CharacterSpawnSetting_Voice::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Voice>& f) {
  // The lower limit is -1 rather than 0 because -1 means that no voice was chosen; 1023 is the
  // highest id accepted.
  f.Add("voiceId", &CharacterSpawnSetting_Voice::voiceId, {-1, 1023});
}
void CharacterSpawnSetting_State::DescribeFields(engine::FieldSet<CharacterSpawnSetting_State>& f) {
  f.Add("state", &CharacterSpawnSetting_State::state);
}
void CharacterSpawnSetting_BoundsContainer::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_BoundsContainer>& f) {
  f.Add("containerObject", &CharacterSpawnSetting_BoundsContainer::containerObject);
}
void CharacterSpawnSetting_Bounds::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Bounds>& f) {
  f.Add("boundsObject", &CharacterSpawnSetting_Bounds::boundsObject);
}
void CharacterSpawnSetting_FallInHoleEnabled::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_FallInHoleEnabled>& f) {
  f.Add("fallInHoleEnabled", &CharacterSpawnSetting_FallInHoleEnabled::fallInHoleEnabled);
}
void CharacterSpawnSetting_InputColliderActive::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_InputColliderActive>& f) {
  // Authored data uses the string given here, inputEnabled, and not the wording of the class name.
  f.Add("inputEnabled", &CharacterSpawnSetting_InputColliderActive::inputEnabled);
}

template void engine::ComponentRegistry::Register<CharacterSpawnSetting_EnableTalk>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Voice>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_State>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_BoundsContainer>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Bounds>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_FallInHoleEnabled>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_InputColliderActive>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_InputColliderActiveIfMousePresent>();

}  // namespace kestrune
