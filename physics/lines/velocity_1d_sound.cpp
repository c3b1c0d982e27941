/*
 * Makes a playing loop follow the speed of a moving body: one factor, taken from the body's
 * velocity, sets both volume and pitch.
 */
#include "physics/lines/velocity_1d_sound.h"

#include <cmath>

#include "animation_sound/game_sound/looping_sound.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "physics/bodies/physics_body_1d.h"

namespace kestrune {

void Velocity1DSound::DescribeFields(engine::FieldSet<Velocity1DSound>& f) {
  f.Add("velocityRange", &Velocity1DSound::velocityRange, engine::PhysicsLimits::kSpeed);
}

void Velocity1DSound::Sys::OnUpdate() {
  ForEach<Velocity1DSound, LoopingSound, PhysicsBody1D>(
      [](Velocity1DSound& sound, LoopingSound& loop, PhysicsBody1D& body) {
        SoundInstance* playing = loop.soundInstance.get();
        // Without a playing instance nothing is set; this system does not start the sound.
        if (!playing) return;
        // The sign is dropped first, so a body moving at -2 sounds the same as one at 2.
        const float k = FloatRangeUtils::GetNormalizedInRange(sound.velocityRange, std::abs(body.velocity));
        playing->SetNormalizedVolume(k);
        playing->SetNormalizedPitch(k);
      });
}

template void engine::ComponentRegistry::Register<Velocity1DSound>();
template void SystemRegistry::Register<Velocity1DSound::Sys>(std::string_view);

}  // namespace kestrune
