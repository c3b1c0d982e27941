/*
 * Plays the two sounds of a fall by watching the state of the FallingCharacter on the same object.
 * A flag per sound keeps it from repeating while the condition still holds, until the pool
 * initialisation clears both. A fall that goes from NotInitialized straight to Finished plays
 * neither.
 */
#include "characters/falling/falling_character_audio.h"

#include "animation_sound/sound/sound_instance_utils.h"
#include "characters/falling/falling_character.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "physics/bodies/physics_body_1d.h"

namespace kestrune {

void FallingCharacterAudio::DescribeFields(engine::FieldSet<FallingCharacterAudio>& f) {
  f.Add("impactSound", &FallingCharacterAudio::impactSound).Add("wooshSound", &FallingCharacterAudio::wooshSound);
}

namespace {
// At the character the sub-object belongs to, or at the sub-object without one.
void PlayOnce(const engine::AssetRef<SoundDefinition>& sound, bool& played, engine::GameObject& subObject) {
  // The flag is set even when no sound is assigned, so an absent sound counts as played and is not
  // tried again each frame.
  played = true;
  if (!sound) return;
  engine::GameObject* character = subObject.parent();
  SoundInstanceUtils::Play(sound.shared(), character ? character : &subObject, 1.0f, 1.0f);
}
}  // namespace

void FallingCharacterAudio::Sys::OnUpdateInstance(FallingCharacterAudio& audio) {
  engine::GameObject& self = audio.gameObject();
  const auto& falling = RequireComponent<FallingCharacter>(self, FallingCharacterAudio::kTypeName);
  if (falling.currentState == FallingCharacter::State::Touched && !audio.impactSoundPlayed)
    PlayOnce(audio.impactSound, audio.impactSoundPlayed, self);
  // The body is looked up last, so only while falling and before the woosh has played. A fall
  // starting at 40 units meets the limit of 45 at once and plays it in the first update that sees
  // Falling.
  if (falling.currentState == FallingCharacter::State::Falling && !audio.wooshPlayed &&
      FallingCharacterUtils::Body(falling).position <= kWooshDistance)
    PlayOnce(audio.wooshSound, audio.wooshPlayed, self);
}

template void engine::ComponentRegistry::Register<FallingCharacterAudio>();
template void SystemRegistry::Register<FallingCharacterAudio::Sys>(std::string_view);

}  // namespace kestrune
