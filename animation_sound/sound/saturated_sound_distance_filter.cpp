/*
 * Shortens a sibling player's request list in place before it is played. It relies on the squared
 * distances and the nearest-first order that the player's sort has left in the requests.
 */
#include "animation_sound/sound/saturated_sound_distance_filter.h"

#include <algorithm>
#include <limits>

#include "animation_sound/sound/saturated_sound_player.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void SaturatedSoundDistanceFilter::DescribeFields(engine::FieldSet<SaturatedSoundDistanceFilter>& f) {
  f.Add("maxDistanceFromCenter", &SaturatedSoundDistanceFilter::maxDistanceFromCenter,
        {0, std::numeric_limits<double>::infinity()});
}

void SaturatedSoundDistanceFilter::Sys::OnUpdate() {
  ForEach<SaturatedSoundDistanceFilter, SaturatedSoundPlayer>(
      [](SaturatedSoundDistanceFilter& filter, SaturatedSoundPlayer& player) {
        // Squared to match sqrDist, which saves a root per request. Infinity stays infinity, and
        // nothing is greater than it, so even a gone owner's request is kept.
        const float limit = filter.maxDistanceFromCenter * filter.maxDistanceFromCenter;
        auto& requests = player.requests;
        // With a radius of 10 the limit is 100: distances squared of 81, 100, 121 and 400 are cut
        // from 121 on.
        const auto tooFar = std::find_if(requests.begin(), requests.end(),
                                         [limit](const SaturatedSoundRequest& r) { return r.sqrDist > limit; });
        requests.erase(tooFar, requests.end());
      });
}

template void engine::ComponentRegistry::Register<SaturatedSoundDistanceFilter>();
template void SystemRegistry::Register<SaturatedSoundDistanceFilter::Sys>(std::string_view);

}  // namespace kestrune
