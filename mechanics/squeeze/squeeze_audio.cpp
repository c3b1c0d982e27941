/*
 * Keeps one sound playing per SqueezeAudio and steers its pitch and volume by the speed of the
 * physics source that the SqueezeInput beside it names. Each update first makes sure a sound is
 * running, then finds the body, then sets both values.
 */
#include "mechanics/squeeze/squeeze_audio.h"

#include <glm/geometric.hpp>

#include "animation_sound/game_sound/start_at_random_time.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "mechanics/squeeze/squeeze_character.h"
#include "mechanics/squeeze/squeeze_hole_utils.h"

namespace kestrune {

void SqueezeAudio::DescribeFields(engine::FieldSet<SqueezeAudio>& f) {
  // Only the settings are described; instance and keptInput are filled while running.
  f.Add("soundDefinition", &SqueezeAudio::soundDefinition)
      .Add("velocityToPitchMapping", &SqueezeAudio::velocityToPitchMapping)
      .Add("velocityToVolumeMapping", &SqueezeAudio::velocityToVolumeMapping);
}

void SqueezeAudio::Sys::OnUpdateInstance(SqueezeAudio& audio) {
  if (!audio.instance) {
    SoundInstance* started = SoundInstanceUtils::Play(audio.soundDefinition.shared(), &audio.gameObject(), 0, 1);
    if (!started) return;  // refused (no audio, throttled): tried again next frame
    audio.instance = started;
    // Done once per start, so several kids sharing a sound need not play in step.
    StartAtRandomTime(*started);
  }
  const auto& input = squeeze::RequireKept(audio.keptInput, audio, "SqueezeAudio");
  const engine::Rigidbody2D* body = squeeze::SourcePartsOf(input).body;
  // The kept parts may lack a body; this lookup then finds it or fails naming the field.
  if (!body)
    body = &squeeze::RequireOn<engine::Rigidbody2D>(input.physicsSourceObject, audio.gameObject(),
                                                    "physicsSourceObject", "SqueezeInput");
  // Only speed counts, not direction: a velocity of (3, -4) gives 5.
  const float v = glm::length(body->velocity());
  SoundInstance* instance = audio.instance.get();
  instance->SetNormalizedPitch(MappedValueUtil::MapClamped(audio.velocityToPitchMapping, v));
  instance->SetNormalizedVolume(MappedValueUtil::MapClamped(audio.velocityToVolumeMapping, v));
}

// Explicit instantiation emits the registration code here, so other source files can link to it.
template void engine::ComponentRegistry::Register<SqueezeAudio>();
template void SystemRegistry::Register<SqueezeAudio::Sys>(std::string_view);

}  // namespace kestrune
