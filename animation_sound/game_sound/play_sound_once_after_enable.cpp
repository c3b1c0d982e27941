/*
 * A disable only sets the requested flag, and the play comes from PlayRequested, called by the
 * enable handler at once or by the per-frame update if the flag is still set then. Both paths
 * share that flag, so several disables before a play merge into one sound. The flag starts false,
 * which keeps the first enable silent.
 */
#include "animation_sound/game_sound/play_sound_once_after_enable.h"

#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void PlaySoundOnceAfterEnable::DescribeFields(engine::FieldSet<PlaySoundOnceAfterEnable>& f) {
  f.Add("soundDefinition", &PlaySoundOnceAfterEnable::soundDefinition);
}

void PlaySoundOnceAfterEnable::PlayRequested() {
  if (!requested) return;
  // Cleared before the play, so a play that returns none is not tried again by the update.
  requested = false;
  if (SoundInstance* started = SoundInstanceUtils::Play(soundDefinition.shared(), &gameObject(), 1, 1))
    started->destroyWhenOwnerInactiveOrDestroyed = false;
}

void PlaySoundOnceAfterEnable::ReactiveEnableSys::Register() {
  ReactiveDisableSystem::Register();
  // Unregister must remove this same pair of object and function.
  AllInstances<PlaySoundOnceAfterEnable>::OnEnable().AddHandler(this, &OnEnabled);
}

void PlaySoundOnceAfterEnable::ReactiveEnableSys::Unregister() {
  ReactiveDisableSystem::Unregister();
  AllInstances<PlaySoundOnceAfterEnable>::OnEnable().RemoveHandler(this, &OnEnabled);
}

void PlaySoundOnceAfterEnable::ReactiveEnableSys::OnEnabled(void* /*self*/, PlaySoundOnceAfterEnable* sound) {
  sound->PlayRequested();
}

template void engine::ComponentRegistry::Register<PlaySoundOnceAfterEnable>();
template void SystemRegistry::Register<PlaySoundOnceAfterEnable::UpdateSys>(std::string_view);
template void SystemRegistry::Register<PlaySoundOnceAfterEnable::ReactiveEnableSys>(std::string_view);

}  // namespace kestrune
