#include "animation_sound/sound/enter_state_audio_mixer_snapshot.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/resources.h"
#include "framework/ui_states/object_fsm.h"

namespace kestrune {

MixerSnapshotRef MixerSnapshotRef::Read(const nlohmann::json& value) {
  if (value.is_null()) return {};
  if (!value.is_object() || !value.contains("mixer") || !value["mixer"].is_string() || !value.contains("snapshot") ||
      !value["snapshot"].is_string())
    throw std::runtime_error("a mixer snapshot is written {\"mixer\": path, \"snapshot\": name} or null");
  const std::string path = value["mixer"].get<std::string>();
  engine::Resources::Load<engine::AudioMixer>(path);
  MixerSnapshotRef ref;
  ref.mixer = std::static_pointer_cast<engine::AudioMixer>(engine::Resources::FindCached(typeid(engine::AudioMixer), path));
  const std::string name = value["snapshot"].get<std::string>();
  ref.snapshot = ref.mixer->FindSnapshot(name);
  if (!ref.snapshot) throw std::runtime_error(fmt::format("{} has no snapshot '{}'", path, name));
  return ref;
}

void EnterState_AudioMixerSnapshot::DescribeFields(engine::FieldSet<EnterState_AudioMixerSnapshot>& f) {
  f.Add("snapshot", &EnterState_AudioMixerSnapshot::snapshot)
      .Add("transitionTime", &EnterState_AudioMixerSnapshot::transitionTime, engine::NumberRange{0, kMaxTransitionTime});
}

void EnterState_AudioMixerSnapshot::Sys::OnUpdate() {
  ForEachEnteredState<EnterState_AudioMixerSnapshot>([](EnterState_AudioMixerSnapshot& reaction) {
    const MixerSnapshotRef& ref = reaction.snapshot;
    if (!ref.mixer || !ref.snapshot)
      throw std::runtime_error(
          fmt::format("EnterState_AudioMixerSnapshot on '{}' has no snapshot", reaction.gameObject().name()));
    ref.mixer->TransitionTo(*ref.snapshot, reaction.transitionTime);
  });
}

}  // namespace kestrune
