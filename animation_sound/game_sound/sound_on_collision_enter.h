#pragma once

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"
#include "physics/collectors/on_collision_enter_collector.h"

namespace kestrune {

// An impact sound: the hardest hit that a sibling OnCollisionEnterCollector gathered since the
// last frame plays the sound once, its speed within impactVelocityRange giving the volume.
class SoundOnCollisionEnter : public AutoSystemData<SoundOnCollisionEnter> {
  KESTRUNE_COMPONENT(SoundOnCollisionEnter, AutoSystemData<SoundOnCollisionEnter>)

 public:
  static void DescribeFields(engine::FieldSet<SoundOnCollisionEnter>& f);

  engine::AssetRef<SoundDefinition> sound;
  FloatRange impactVelocityRange{1, 10};  // relative speed, m/s
  bool requested = false;
  float requestedVolume = 0;  // normalized; the largest impact since the last play

  // Keeps the largest impact of the physics step's records (1st of the late physics systems).
  struct OnCollisionSys : UpdateSystem {
    void OnUpdate() override;
  };
  // Plays a requested impact and clears the request (frame order 351).
  struct UpdateSys : SimpleSystem<SoundOnCollisionEnter> {
    void OnUpdateInstance(SoundOnCollisionEnter& sound) override;
  };
};

}  // namespace kestrune
