/*
 * Drives an object's spawn count from an integer that lives on another object. Each update finds
 * the SpawnCount on the component's own object, then the source and its IntValue, and applies the
 * mode last. Set gives the same result however often it runs, while Add depends on the number of
 * updates.
 */
#include "logic/sources/int_value_to_spawn_count.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void IntValueToSpawnCount::DescribeFields(engine::FieldSet<IntValueToSpawnCount>& f) {
  f.Add("sourceObject", &IntValueToSpawnCount::sourceObject).Add("mode", &IntValueToSpawnCount::mode);
}

void IntValueToSpawnCount::Sys::OnUpdateInstance(IntValueToSpawnCount& consumer) {
  auto& spawnCount = RequireComponent<SpawnCount>(consumer.gameObject(), "IntValueToSpawnCount");
  const engine::GameObject& source = RequireObject(consumer.sourceObject, consumer.gameObject(), "sourceObject");
  const std::int32_t value = RequireComponent<IntValue>(source, "IntValueToSpawnCount.sourceObject").value;
  switch (consumer.mode) {
    case Mode::Set: spawnCount.count = value; return;
    case Mode::Add: {
      // The sum is formed in 64 bits because overflowing a signed int is undefined. A count of
      // 2147483647 plus 1 becomes 2147483648 here and is clamped back to 2147483647.
      const std::int64_t sum = static_cast<std::int64_t>(spawnCount.count) + value;
      spawnCount.count = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max()));
      return;
    }
  }
  // Both cases return, so this is reached only when mode holds a number outside the enum.
  throw std::out_of_range("mode of " + consumer.gameObject().name() + " is no IntValueToSpawnCount.Mode");
}

template void engine::ComponentRegistry::Register<IntValueToSpawnCount>();
template void SystemRegistry::Register<IntValueToSpawnCount::Sys>(std::string_view);

}  // namespace kestrune
