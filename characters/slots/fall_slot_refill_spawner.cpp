/*
 * Puts newly spawned objects into the free slots of a group, limited by a clock, a delay and a
 * remaining count. Each update runs Refill, which first fetches what it needs and throws if a
 * requirement is unmet, then walks the slots. The update catches the exception and logs it, so a
 * failing spawner does not stop the others.
 */
#include "characters/slots/fall_slot_refill_spawner.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "characters/slots/slot.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"

namespace kestrune {
namespace {

constexpr engine::NumberRange kDelay{0, 1e6};
constexpr engine::NumberRange kClock{-1e9, 1e9};

}  // namespace

void FallSlotRefillSpawner::DescribeFields(engine::FieldSet<FallSlotRefillSpawner>& f) {
  f.Add("slotGroupObject", &FallSlotRefillSpawner::slotGroupObject)
      .Add("globalFallDelay", &FallSlotRefillSpawner::globalFallDelay, kDelay)
      .Add("slotFallDelay", &FallSlotRefillSpawner::slotFallDelay, kDelay)
      .Add("lastSpawn", &FallSlotRefillSpawner::lastSpawn, kClock);
}

void FallSlotRefillSpawner::Sys::OnUpdateInstance(FallSlotRefillSpawner& spawner) {
  try {
    spawner.Refill();
    spawner.reportedFailure_ = false;
  } catch (const std::exception& e) {
    // One log entry per run of failures; a Refill that returns normally rearms it.
    if (spawner.reportedFailure_) return;
    spawner.reportedFailure_ = true;
    engine::Log::Error(fmt::format("FallSlotRefillSpawner on '{}' refills nothing: {}", spawner.gameObject().name(), e.what()));
  }
}

void FallSlotRefillSpawner::Refill() {
  engine::GameObject& self = gameObject();
  SlotGroup& group = RequireComponent<SlotGroup>(RequireObject(slotGroupObject, self, "slotGroupObject"),
                                                 "FallSlotRefillSpawner.slotGroupObject");
  const float t = RequireComponent<FloatValue>(self, "FallSlotRefillSpawner").value;
  SpawnCount& count = RequireComponent<SpawnCount>(self, "FallSlotRefillSpawner");
  IntValue* refills = self.GetComponent<IntValue>();
  // A clock that is not a number would pass every delay test and refill each frame.
  if (!std::isfinite(t)) throw std::runtime_error(fmt::format("its FloatValue clock is {}", t));
  if (group.spawnSlots.empty())
    throw std::runtime_error(fmt::format("the SlotGroup on '{}' has no slots", group.gameObject().name()));

  for (const engine::Handle<Slot>& handle : group.spawnSlots) {
    // Tested again for each slot because a refill changes both values. With a delay of 1, the
    // first refill makes t - lastSpawn 0 and ends the walk; with a delay of 0, several slots can
    // fill in one frame. A negative count passes.
    if (count.count == 0 || t - lastSpawn < globalFallDelay) return;
    Slot* slot = handle.get();
    // The comparison is strict: a slot empty for exactly slotFallDelay still waits.
    if (!slot || !SlotUtils::IsEmpty(*slot) || !slot->isOpen || !(slot->timeSinceLastActivity > slotFallDelay)) continue;
    const glm::vec3 p = slot->transform().position();
    engine::GameObject& made = CharacterSpawnUtils::Spawn(self, glm::vec2(p.x, p.y));
    // From here the slot no longer reads as empty, so the next frame does not fill it twice.
    SlotUtils::SetContent(*slot, &made);
    // Stops at the largest 32-bit value, since signed overflow is undefined.
    if (refills && refills->value < std::numeric_limits<std::int32_t>::max()) ++refills->value;
    // The clock and count change only after the spawn, so a spawn that throws uses up neither.
    lastSpawn = t;
    if (count.count > 0) --count.count;
  }
}

template void engine::ComponentRegistry::Register<FallSlotRefillSpawner>();
template void SystemRegistry::Register<FallSlotRefillSpawner::Sys>(std::string_view);

}  // namespace kestrune
