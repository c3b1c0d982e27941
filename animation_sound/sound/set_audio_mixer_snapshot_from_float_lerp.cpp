/*
 * Drives a mixer's snapshot blend from a FloatValue on the same object. Loading goes through
 * DescribeFields, whose two snapshot readers also check that both belong to one mixer. At run time
 * Sys turns the value into two weights that add up to 1 and hands them to that mixer.
 */
#include "animation_sound/sound/set_audio_mixer_snapshot_from_float_lerp.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "scenes/values/float_value.h"

namespace kestrune {

namespace {
using Lerp = SetAudioMixerSnapshotFromFloatLerp;

// A transition moves one mixer, so two snapshots of different mixers can't be blended.
void RequireOneMixer(const Lerp& lerp, engine::LoadContext& ctx) {
  // Passes while either side is unset, so the first snapshot read can't fail here and the check
  // takes effect with the second, whichever order they are read in.
  if (lerp.snapshot1.mixer && lerp.snapshot2.mixer && lerp.snapshot1.mixer != lerp.snapshot2.mixer)
    ctx.Fail("snapshot1 and snapshot2 must be snapshots of the same mixer");
}
}  // namespace

void SetAudioMixerSnapshotFromFloatLerp::DescribeFields(engine::FieldSet<Lerp>& f) {
  f.Add("transitionTime", &Lerp::transitionTime, {0, 1e6});
  for (auto member : {&Lerp::snapshot1, &Lerp::snapshot2}) {
    f.Add(member == &Lerp::snapshot1 ? "snapshot1" : "snapshot2", member);
    // Wraps the reader of the entry just added, so it must run before the next Add changes what
    // back() returns.
    auto read = std::move(f.out().back().read);
    f.out().back().read = [read = std::move(read)](void* target, const nlohmann::json& value, engine::LoadContext& ctx) {
      read(target, value, ctx);
      RequireOneMixer(*static_cast<Lerp*>(target), ctx);
    };
  }
}

void SetAudioMixerSnapshotFromFloatLerp::Sys::OnUpdate() {
  ForEach<Lerp, FloatValue>([this](Lerp& lerp, FloatValue& value) {
    if (!lerp.snapshot1.get() || !lerp.snapshot2.get()) {
      if (!lerp.reported_)
        engine::Log::Error("SetAudioMixerSnapshotFromFloatLerp on " + lerp.gameObject().name() +
                           ": snapshot1 and snapshot2 must both name a snapshot");
      lerp.reported_ = true;
      return;
    }
    // NaN falls to snapshot1 rather than into the weights.
    const float v = value.value > 0 ? std::min(value.value, 1.0f) : 0.0f;
    snapshots_ = {lerp.snapshot1.get(), lerp.snapshot2.get()};
    // A value of 0.25 gives weights 0.75 and 0.25, in the order of snapshots_; 3 is cut to 1 and
    // gives 0 and 1.
    weights_ = {1 - v, v};
    lerp.snapshot1.mixer->TransitionToSnapshots(snapshots_, weights_, lerp.transitionTime);
  });
}

template void engine::ComponentRegistry::Register<SetAudioMixerSnapshotFromFloatLerp>();
template void SystemRegistry::Register<SetAudioMixerSnapshotFromFloatLerp::Sys>(std::string_view);

}  // namespace kestrune
