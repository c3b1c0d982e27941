/*
 * Holds handles to the shared players and, before a scene restore, lifts the distance limit on the
 * step player by setting its filter back to the default of infinity. The clap player is left as it
 * is.
 */
#include "animation_sound/sound/saturated_sound_manager_list.h"

#include <limits>

#include "animation_sound/sound/saturated_sound_distance_filter.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void SaturatedSoundManagerList::DescribeFields(engine::FieldSet<SaturatedSoundManagerList>& f) {
  f.Add("stepPlayer", &SaturatedSoundManagerList::stepPlayer).Add("clapPlayer", &SaturatedSoundManagerList::clapPlayer);
}

void BeforeSceneRestore_ResetSaturatedSound::OnUpdateInstance(SaturatedSoundManagerList& list) {
  const SaturatedSoundPlayer* player = list.stepPlayer.get();
  if (!player) return;
  // The filter is optional; a player without one has no limit to lift.
  if (auto* filter = player->GetComponent<SaturatedSoundDistanceFilter>())
    filter->maxDistanceFromCenter = std::numeric_limits<float>::infinity();
}

template void engine::ComponentRegistry::Register<SaturatedSoundManagerList>();
template void SystemRegistry::Register<BeforeSceneRestore_ResetSaturatedSound>(std::string_view);

}  // namespace kestrune
