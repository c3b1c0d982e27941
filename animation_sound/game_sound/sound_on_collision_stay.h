#pragma once

#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_instance.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"
#include "physics/collectors/on_collision_stay_collector.h"

namespace kestrune {

// A contact sound: a looping sound that swells with the sliding speed at the contact points a
// sibling OnCollisionStayCollector gathered, and stops once the contact has faded out.
class SoundOnCollisionStay : public AutoSystemData<SoundOnCollisionStay> {
  KESTRUNE_COMPONENT(SoundOnCollisionStay, AutoSystemData<SoundOnCollisionStay>)

 public:
  static void DescribeFields(engine::FieldSet<SoundOnCollisionStay>& f);

  // currentValue follows targetValue by at most this much per second.
  static constexpr float kFollowSpeed = 5;
  // At or below this currentValue the sound is stopped.
  static constexpr float kSilentValue = 0.01f;

  engine::AssetRef<SoundDefinition> sound;  // expected to loop
  FloatRange impactVelocityRange{1, 10};    // summed sliding speed, m/s
  float targetValue = 0;                    // normalized, set every physics step
  float currentValue = 0;                   // normalized, the volume and pitch of the sound
  HeldSoundInstance soundInstance;          // none once its play ended, even if the pool reused it

  // Sums the contact points' sliding speeds of the physics step (2nd of the late physics systems).
  struct OnCollisionSys : UpdateSystem {
    void OnUpdate() override;
  };
  // Moves currentValue toward the target and starts, drives or stops the sound (frame order 352).
  struct UpdateSys : SimpleSystem<SoundOnCollisionStay> {
    void OnUpdateInstance(SoundOnCollisionStay& sound) override;
  };
};

}  // namespace kestrune
