/*
 * Turns collision records into at most one play per component and frame. OnCollisionSys raises
 * requestedVolume to the strongest impact it sees, and UpdateSys later takes that value, resets it
 * and plays. Several physics steps before one update therefore merge: impacts of 0.3, 0.7 and 0.5
 * give a single play at 0.7.
 */
#include "animation_sound/game_sound/sound_on_collision_enter.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "animation_sound/game_sound/impact_velocity_range.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void SoundOnCollisionEnter::DescribeFields(engine::FieldSet<SoundOnCollisionEnter>& f) {
  f.Add("sound", &SoundOnCollisionEnter::sound);
  AddImpactVelocityRange(f, &SoundOnCollisionEnter::impactVelocityRange);
}

void SoundOnCollisionEnter::OnCollisionSys::OnUpdate() {
  ForEach<SoundOnCollisionEnter, OnCollisionEnterCollector>(
      [](SoundOnCollisionEnter& sound, OnCollisionEnterCollector& collector) {
        for (const CollisionRecord2D& record : collector.collisions) {
          const float n =
              FloatRangeUtils::GetNormalizedInRange(sound.impactVelocityRange, glm::length(record.relativeVelocity));
          // Written as a negated test so that NaN is skipped along with zero; either would
          // otherwise request a play without a usable volume.
          if (!(n > 0)) continue;
          sound.requested = true;
          sound.requestedVolume = std::max(sound.requestedVolume, n);
        }
      });
}

void SoundOnCollisionEnter::UpdateSys::OnUpdateInstance(SoundOnCollisionEnter& sound) {
  if (!sound.requested) return;
  // Cleared first, so a play that throws still drops this frame's impact as a refusal would.
  const float volume = sound.requestedVolume;
  // The next maximum is taken against this value, so a leftover 0.9 would make a later impact of
  // 0.2 play at 0.9.
  sound.requestedVolume = 0;
  sound.requested = false;
  SoundInstanceUtils::Play(sound.sound.shared(), &sound.gameObject(), volume, 1);
}

template void engine::ComponentRegistry::Register<SoundOnCollisionEnter>();
template void SystemRegistry::Register<SoundOnCollisionEnter::OnCollisionSys>(std::string_view);
template void SystemRegistry::Register<SoundOnCollisionEnter::UpdateSys>(std::string_view);

}  // namespace kestrune
