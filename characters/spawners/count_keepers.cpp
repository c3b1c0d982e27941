/*
 * Three systems that derive a spawner's SpawnCount from the number of children its group object
 * has. KeepGroupCount sits on the spawner itself and overwrites the count, while the other two
 * reach the spawner through spawnerObject, find the group through its SpawnGroupTarget and only
 * adjust the count already there. Every child counts as present, since nothing here tests whether
 * it is a character. Each update runs under SpawnerRun::Guarded with the keeper's own report.
 */
#include "characters/spawners/count_keepers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "characters/slots/fall_slot_refill_spawner.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/require.h"

namespace kestrune {
namespace {

constexpr engine::NumberRange kCount{0, CharacterSpawnUtils::kMaxLiveCharacters};

// Counts are worked out wide: a target or count written by a value node may be near the int
// limits, and the differences must not wrap.
int Narrow(std::int64_t value) {
  // Values out of range stick to the nearest limit: 3,000,000,000 becomes 2,147,483,647 rather
  // than wrapping to a negative count.
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Takes the group from the spawner's own SpawnGroupTarget, so a keeper needs no second group
// reference that could disagree with it.
engine::GameObject& SpawnerGroupObject(engine::GameObject& spawner) {
  auto& target = RequireComponent<SpawnGroupTarget>(spawner, "count keeper");
  return RequireObject(target.targetGroupObject, spawner, "targetGroupObject");
}

}  // namespace

void KeepGroupCount::DescribeFields(engine::FieldSet<KeepGroupCount>& f) {
  f.Add("targetCount", &KeepGroupCount::targetCount, kCount).Add("groupObject", &KeepGroupCount::groupObject);
}

void MaxGroupCount::DescribeFields(engine::FieldSet<MaxGroupCount>& f) {
  f.Add("spawnerObject", &MaxGroupCount::spawnerObject).Add("maxCount", &MaxGroupCount::maxCount, kCount);
}

void SetSpawnCountWhenGroupIsEmpty::DescribeFields(engine::FieldSet<SetSpawnCountWhenGroupIsEmpty>& f) {
  f.Add("spawnerObject", &SetSpawnCountWhenGroupIsEmpty::spawnerObject);
}

void KeepGroupCount::Sys::OnUpdateInstance(KeepGroupCount& keeper) {
  engine::GameObject& spawner = keeper.gameObject();
  SpawnerRun::Guarded(keeper.report, "KeepGroupCount.Sys", spawner, [&] {
    auto* spawnCount = spawner.GetComponent<SpawnCount>();
    // Leaves before groupObject is looked at, so a keeper without a SpawnCount reports nothing
    // about a broken group.
    if (!spawnCount) return;
    const auto* list = spawner.GetComponent<Position2DList>();
    const std::int64_t waiting = list ? static_cast<std::int64_t>(list->positions.size()) : 0;
    const std::int64_t present = RequireObject(keeper.groupObject, spawner, "groupObject").childCount();
    // The previous count is ignored. With a target of 10, 3 points waiting and 4 children the
    // count becomes 3; with 12 children it would be -5 and is held at 0.
    spawnCount->count =
        Narrow(std::max<std::int64_t>(0, std::int64_t{keeper.targetCount} - waiting - present));
  });
}

void MaxGroupCount::Sys::OnUpdateInstance(MaxGroupCount& keeper) {
  SpawnerRun::Guarded(keeper.report, "MaxGroupCount.Sys", keeper.gameObject(), [&] {
    engine::GameObject& spawner = RequireObject(keeper.spawnerObject, keeper.gameObject(), "spawnerObject");
    // Checked before the count is read or written, so a refused spawner keeps its count as it was.
    if (spawner.GetComponent<FallSlotRefillSpawner>())
      throw std::runtime_error(
          fmt::format("MaxGroupCount on '{}' is aimed at '{}', a {}: a refill spawner reads a negative count "
                      "as no limit, so "
                      "it can't be held to a maximum",
                      keeper.gameObject().name(), spawner.name(), "FallSlotRefillSpawner"));
    auto& spawnCount = RequireComponent<SpawnCount>(spawner, "MaxGroupCount.spawnerObject");
    const std::int64_t present = SpawnerGroupObject(spawner).childCount();
    const std::int64_t count = spawnCount.count;
    // Equals the smaller of count and maxCount - present, so the count is never raised. With
    // maxCount 5, 4 present and a count of 3, the excess is 2 and the count becomes 1; with 7
    // present and a count of 0 it becomes -2.
    spawnCount.count = Narrow(count - std::max<std::int64_t>(present + count - keeper.maxCount, 0));
  });
}

void SetSpawnCountWhenGroupIsEmpty::Sys::OnUpdateInstance(SetSpawnCountWhenGroupIsEmpty& keeper) {
  SpawnerRun::Guarded(keeper.report, "SetSpawnCountWhenGroupIsEmpty.Sys", keeper.gameObject(), [&] {
    engine::GameObject& spawner = RequireObject(keeper.spawnerObject, keeper.gameObject(), "spawnerObject");
    auto& spawnCount = RequireComponent<SpawnCount>(spawner, "SetSpawnCountWhenGroupIsEmpty.spawnerObject");
    // A negative count is treated like 0 and replaced by 1, while a positive one is left alone so
    // a pending request isn't cut down.
    if (SpawnerGroupObject(spawner).childCount() == 0 && spawnCount.count <= 0) spawnCount.count = 1;
  });
}

template void engine::ComponentRegistry::Register<KeepGroupCount>();
template void engine::ComponentRegistry::Register<MaxGroupCount>();
template void engine::ComponentRegistry::Register<SetSpawnCountWhenGroupIsEmpty>();
template void SystemRegistry::Register<KeepGroupCount::Sys>(std::string_view);
template void SystemRegistry::Register<MaxGroupCount::Sys>(std::string_view);
template void SystemRegistry::Register<SetSpawnCountWhenGroupIsEmpty::Sys>(std::string_view);

}  // namespace kestrune
