/*
 * Plays a frame's batch of requests for one sound, nearest to the camera first and up to a cap.
 * SortByDistanceSys measures and orders the requests, then PlaySoundsSys plays the front of the
 * list and empties it. The sort has to run first, or the cap would keep requests by arrival
 * instead of by distance. Volume and pitch are drawn from ranges that move from the single to the
 * saturated setting as more plays of the definition are live.
 */
#include "animation_sound/sound/saturated_sound_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "animation_sound/sound/audio_system_manager.h"
#include "animation_sound/sound/sound_definition_player.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/random.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_group.h"

namespace kestrune {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Empties the requests when the plays end, also when one throws: requests left over would pile
// up from frame to frame.
struct ClearOnExit {
  // A reference to the player's own list, so the destructor empties that and not a copy.
  std::vector<SaturatedSoundRequest>& requests;
  ~ClearOnExit() { requests.clear(); }
};
}  // namespace

void SaturatedSoundPlayer::DescribeFields(engine::FieldSet<SaturatedSoundPlayer>& f) {
  constexpr engine::NumberRange normalized{0, 1};
  // The cap ends at kPoolSize, so one player cannot ask for more plays in a frame than the
  // full-size pool is filled with.
  f.Add("sound", &SaturatedSoundPlayer::sound)
      .Add("maxPlayCountPerFrame", &SaturatedSoundPlayer::maxPlayCountPerFrame,
           {0, AudioSystemManager::kPoolSize})
      .Add("pitchRangeSingle", &SaturatedSoundPlayer::pitchRangeSingle, normalized)
      .Add("pitchRangeSaturated", &SaturatedSoundPlayer::pitchRangeSaturated, normalized)
      .Add("volumeRangeSingle", &SaturatedSoundPlayer::volumeRangeSingle, normalized)
      .Add("volumeRangeSaturated", &SaturatedSoundPlayer::volumeRangeSaturated, normalized)
      .Add("saturationRange", &SaturatedSoundPlayer::saturationRange, {0, 1e6});
  // A range runs from its min up to its max; one written the other way round is an error.
  const std::pair<const char*, FloatRange SaturatedSoundPlayer::*> ranges[] = {
      {"pitchRangeSingle", &SaturatedSoundPlayer::pitchRangeSingle},
      {"pitchRangeSaturated", &SaturatedSoundPlayer::pitchRangeSaturated},
      {"volumeRangeSingle", &SaturatedSoundPlayer::volumeRangeSingle},
      {"volumeRangeSaturated", &SaturatedSoundPlayer::volumeRangeSaturated},
      {"saturationRange", &SaturatedSoundPlayer::saturationRange}};
  // Wraps the reader of each range field, found by name, so the names in this table must match
  // those added above or the check is not attached. The old reader is moved into the new one
  // before the assignment replaces it.
  for (const auto& range : ranges)
    for (engine::FieldInfo& field : f.out())
      if (auto member = range.second; field.name == range.first)
        field.read = [read = std::move(field.read), member](void* target, const engine::json& value,
                                                             engine::LoadContext& ctx) {
          // The normal read comes first because the check needs the stored values. A min of 0.8
          // with a max of 0.2 fails, while equal ends pass.
          read(target, value, ctx);
          const FloatRange& r = static_cast<SaturatedSoundPlayer*>(target)->*member;
          if (r.min > r.max) ctx.Fail(fmt::format("min {} is above max {}", r.min, r.max));
        };
}

void SaturatedSoundPlayer::SortByDistanceSys::OnUpdateInstance(SaturatedSoundPlayer& player) {
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  const engine::GameObject* camera = group ? group->firstCameraObject.get() : nullptr;
  // Without a camera there is no distance to measure, and the requests keep their order of
  // arrival.
  if (!camera) return;
  const glm::vec2 center(camera->transform().position());
  for (SaturatedSoundRequest& request : player.requests) {
    const engine::GameObject* owner = request.owner.get();
    // Only x and y count, so depth does not matter: an owner 3 across and 4 up from the camera
    // gets 25.
    const glm::vec2 offset = owner ? glm::vec2(owner->transform().position()) - center : glm::vec2(kInfinity);
    const float sqrDist = offset.x * offset.x + offset.y * offset.y;
    // A gone owner goes last; NaN is kept out because the sort needs a strict order.
    request.sqrDist = std::isnan(sqrDist) ? kInfinity : sqrDist;
  }
  // Requests at equal distances may end up in either order.
  std::sort(player.requests.begin(), player.requests.end(),
            [](const SaturatedSoundRequest& a, const SaturatedSoundRequest& b) { return a.sqrDist < b.sqrDist; });
}

void SaturatedSoundPlayer::PlaySoundsSys::OnUpdateInstance(SaturatedSoundPlayer& player) {
  std::vector<SaturatedSoundRequest>& requests = player.requests;
  // Declared ahead of the early return, so a player without a definition also drops its requests.
  ClearOnExit clear{requests};
  // An owner destroyed since its request leaves no place to play at.
  std::erase_if(requests, [](const SaturatedSoundRequest& request) { return !request.owner; });
  const std::shared_ptr<SoundDefinition>& def = player.sound.shared();
  if (!def) return;

  // The rest are dropped, not kept for the next frame: of 10 requests with a cap of 4, the first 4
  // play. A count of 0 skips the loop and with it the division by count.
  const int count = std::min(static_cast<int>(requests.size()), player.maxPlayCountPerFrame);
  const SoundDefinitionPlayer* state = def->playerInstance.get();
  // A definition without player state counts as having no live plays.
  const float liveCount = state ? static_cast<float>(state->currentPlayCount) : 0.0f;
  // Worked out once before the loop, so the plays started here share one blend even though they
  // may raise the live count themselves.
  const float s = FloatRangeUtils::GetNormalizedInRange(player.saturationRange, liveCount);
  const FloatRange volumeRange = FloatRangeUtils::Lerp(player.volumeRangeSingle, player.volumeRangeSaturated, s);
  const FloatRange pitchRange = FloatRangeUtils::Lerp(player.pitchRangeSingle, player.pitchRangeSaturated, s);
  const FrameTickManager* frameTick = FirstInstance<FrameTickManager>::Object();
  // Without a tick manager the length is 0, and all the plays start without delay.
  const float tickLength = frameTick ? frameTick->tickDeltaTime : 0.0f;

  // With 4 plays and a tick of 0.2 s, request 2 is delayed by 0.05 to 0.1 s.
  for (int i = 0; i < count; ++i) {
    const SaturatedSoundRequest& request = requests[static_cast<std::size_t>(i)];
    // Request i starts between (i - 1) / count and i / count of a tick late, the first at once.
    const float d = std::max(0.0f, static_cast<float>(i) - engine::Random::Sounds().Value());
    // Volume and pitch get separate draws for each request, so they vary independently.
    const float v = FloatRangeUtils::GetValue(volumeRange, engine::Random::Sounds().Value());
    const float p = FloatRangeUtils::GetValue(pitchRange, engine::Random::Sounds().Value());
    // Relies on the erase above having removed the requests without an owner.
    engine::GameObject& owner = request.owner.ref();
    SoundInstanceUtils::Play(def, &owner, owner.transform().position(), request.volumeMultiplier * v, p,
                             d / static_cast<float>(count) * tickLength, false, nullptr);
  }
}

template void engine::ComponentRegistry::Register<SaturatedSoundPlayer>();
template void SystemRegistry::Register<SaturatedSoundPlayer::SortByDistanceSys>(std::string_view);
template void SystemRegistry::Register<SaturatedSoundPlayer::PlaySoundsSys>(std::string_view);

}  // namespace kestrune
