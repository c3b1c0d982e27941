/*
 * Reacts to state changes: on each update, the components whose state was just entered start a
 * transition on the mixer their snapshot reference names. The component keeps no state of its own
 * between updates, so entering the state again starts the transition again.
 */
#include "animation_sound/sound/enter_state_audio_mixer_snapshot.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/resources.h"
#include "framework/system/system_registration.h"
#include "framework/ui_states/object_fsm.h"

namespace kestrune {

void EnterState_AudioMixerSnapshot::DescribeFields(engine::FieldSet<EnterState_AudioMixerSnapshot>& f) {
  f.Add("snapshot", &EnterState_AudioMixerSnapshot::snapshot)
      .Add("transitionTime", &EnterState_AudioMixerSnapshot::transitionTime, engine::NumberRange{0, kMaxTransitionTime});
}

void EnterState_AudioMixerSnapshot::Sys::OnUpdate() {
  ForEachEnteredState<EnterState_AudioMixerSnapshot>([](EnterState_AudioMixerSnapshot& reaction) {
    const MixerSnapshotRef& ref = reaction.snapshot;
    // Both pointers are needed below. The check runs on entry, not on load, so a missing snapshot
    // shows up when its state is first entered.
    if (!ref.mixer || !ref.snapshot)
      throw std::runtime_error(
          fmt::format("EnterState_AudioMixerSnapshot on '{}' has no snapshot", reaction.gameObject().name()));
    ref.mixer->TransitionTo(*ref.snapshot, reaction.transitionTime);
  });
}

template void engine::ComponentRegistry::Register<EnterState_AudioMixerSnapshot>();
template void SystemRegistry::Register<EnterState_AudioMixerSnapshot::Sys>(std::string_view);

}  // namespace kestrune
