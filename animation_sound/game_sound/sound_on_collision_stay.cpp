/*
 * Drives one held sound per component from the sliding speed of its contacts. The physics side
 * overwrites targetValue, and the frame side moves currentValue toward it at a limited rate and
 * uses the result as both volume and pitch. The two sides share only targetValue, so frames
 * without a physics step keep following the last one.
 */
#include "animation_sound/game_sound/sound_on_collision_stay.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "animation_sound/game_sound/impact_velocity_range.h"
#include "animation_sound/game_sound/start_at_random_time.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {
// A body's velocity at a world point, rotation included; a missing body is still.
glm::vec2 PointVelocity(const engine::Handle<engine::Rigidbody2D>& body, glm::vec2 point) {
  const engine::Rigidbody2D* b = body.get();
  return b ? b->GetPointVelocity(point) : glm::vec2(0);
}

// Adds up the relative speed of the two bodies at each contact, so more contacts are louder: two
// points at 3 m/s each give 6.
float SlidingSpeed(const CollisionRecord2D& record) {
  float sum = 0;
  // Keeps the loop inside the fixed set of contacts even if the count is negative or too large.
  const int count = std::clamp(record.contactCount, 0, static_cast<int>(record.contacts.size()));
  for (int i = 0; i < count; ++i) {
    const glm::vec2 p = record.contacts[static_cast<std::size_t>(i)].point;
    sum += glm::length(PointVelocity(record.otherRigidbody, p) - PointVelocity(record.rigidbody, p));
  }
  return sum;
}
}  // namespace

void SoundOnCollisionStay::DescribeFields(engine::FieldSet<SoundOnCollisionStay>& f) {
  f.Add("sound", &SoundOnCollisionStay::sound);
  AddImpactVelocityRange(f, &SoundOnCollisionStay::impactVelocityRange);
}

void SoundOnCollisionStay::OnCollisionSys::OnUpdate() {
  ForEach<SoundOnCollisionStay, OnCollisionStayCollector>(
      [](SoundOnCollisionStay& sound, OnCollisionStayCollector& collector) {
        float sum = 0;
        for (const CollisionRecord2D& record : collector.collisions) sum += SlidingSpeed(record);
        // Assigned, not kept as a maximum: with no records the sum is 0, and the target falls once
        // the contact ends.
        sound.targetValue = FloatRangeUtils::GetNormalizedInRange(sound.impactVelocityRange, sum);
      });
}

void SoundOnCollisionStay::UpdateSys::OnUpdateInstance(SoundOnCollisionStay& sound) {
  // At a speed of 5, a frame of 0.02 s moves by 0.1, so going from 0 to 1 takes 0.2 s.
  const float step = kFollowSpeed * engine::Clock::deltaTime();
  const float gap = sound.targetValue - sound.currentValue;
  // Lands on the target when it is within one step; always adding a full step would swing around
  // it.
  sound.currentValue = std::abs(gap) <= step ? sound.targetValue : sound.currentValue + (gap > 0 ? step : -step);
  if (sound.currentValue > kSilentValue) {
    // Also true after a play has ended or was refused, so the start is tried again while the
    // contact is loud enough.
    if (!sound.soundInstance) {
      SoundInstance* started = SoundInstanceUtils::Play(sound.sound.shared(), &sound.gameObject(), sound.currentValue, 1);
      sound.soundInstance = started;
      if (started) StartAtRandomTime(*started);
    }
    if (SoundInstance* held = sound.soundInstance.get()) {
      held->SetNormalizedVolume(sound.currentValue);
      held->SetNormalizedPitch(sound.currentValue);
    }
  } else if (SoundInstance* held = sound.soundInstance.get()) {
    SoundInstanceUtils::StopAndDestroy(*held, -1);
    // Let go at once, so a contact that returns during the fade-out starts a new play instead of
    // driving the stopping one.
    sound.soundInstance = {};
  }
}

template void engine::ComponentRegistry::Register<SoundOnCollisionStay>();
template void SystemRegistry::Register<SoundOnCollisionStay::OnCollisionSys>(std::string_view);
template void SystemRegistry::Register<SoundOnCollisionStay::UpdateSys>(std::string_view);

}  // namespace kestrune
