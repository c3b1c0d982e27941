#pragma once

#include <vector>

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// One wish to hear the player's sound this frame, put in by whoever makes the noise.
struct SaturatedSoundRequest {
  float volumeMultiplier = 1;
  engine::Handle<engine::GameObject> owner;  // where the sound plays
  float sqrDist = 0;                         // squared distance to the camera, set by the sort
};

// Plays a crowd's sounds in a batch: each frame at most maxPlayCountPerFrame of the requests,
// nearest to the camera first, started spread over one frame tick. Volume and pitch come from
// ranges that move from the single setting to the saturated one as the sound's live instances
// (counted the frame before) fill saturationRange.
class SaturatedSoundPlayer : public AutoSystemData<SaturatedSoundPlayer> {
  KESTRUNE_COMPONENT(SaturatedSoundPlayer, AutoSystemData<SaturatedSoundPlayer>)

 public:
  static void DescribeFields(engine::FieldSet<SaturatedSoundPlayer>& f);

  engine::AssetRef<SoundDefinition> sound;
  std::vector<SaturatedSoundRequest> requests;  // emptied every frame, storage kept
  int maxPlayCountPerFrame = 10;
  FloatRange pitchRangeSingle;  // normalized values, as the sound definition reads them
  FloatRange pitchRangeSaturated;
  FloatRange volumeRangeSingle;
  FloatRange volumeRangeSaturated;
  FloatRange saturationRange;  // live instances

  // Fills sqrDist from the first camera of the first camera group and sorts nearest first
  // (frame order 369). Without a camera group the requests stay as they are.
  struct SortByDistanceSys : SimpleSystem<SaturatedSoundPlayer> {
    void OnUpdateInstance(SaturatedSoundPlayer& player) override;
  };
  // Plays the first requests and empties the list (frame order 371).
  struct PlaySoundsSys : SimpleSystem<SaturatedSoundPlayer> {
    void OnUpdateInstance(SaturatedSoundPlayer& player) override;
  };
};

}  // namespace kestrune
