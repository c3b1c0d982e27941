/*
 * Five spawners that turn stored points into characters, each collecting its points first and
 * making one Spawn call at the end. They differ in what they use up: two leave the list alone and
 * keep no progress, two advance currPosId through an unchanged list and consume SpawnCount, and
 * one removes points from the list itself. Updates run under SpawnerRun::Guarded, and progress is
 * written before Spawn, so a spawn that throws isn't repeated with the same points. The scratch
 * vectors on the systems are shared by all spawners and refilled for each.
 */
#include "characters/spawners/positions_list_spawners.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {
namespace {

// A running index may be authored far out; a million list points is more than any scene holds.
constexpr engine::NumberRange kIndex{0, 1e6};

// The spawner's point list, or null when the object the list is read from carries none.
Position2DList* FindPositionsList(engine::GameObject& spawner) {
  engine::GameObject* holder = PositionsListReferenceUtils::GetPositionsList(spawner);
  return holder ? holder->GetComponent<Position2DList>() : nullptr;
}

// The strict counterpart of FindPositionsList, for spawners that have no fallback: a missing
// holder object throws here, and a holder without the component fails in RequireComponent.
Position2DList& RequirePositionsList(engine::GameObject& spawner, const char* neededBy) {
  engine::GameObject* holder = PositionsListReferenceUtils::GetPositionsList(spawner);
  if (!holder)
    throw std::runtime_error(fmt::format("positionsListObject of {} names no object", spawner.name()));
  return RequireComponent<Position2DList>(*holder, neededBy);
}

// Returns a reference into the WorldRectangle component, not a copy, so it must not be kept beyond
// the life of that component.
const Rectangle& RequireRectangle(const engine::Handle<engine::GameObject>& holder,
                                  engine::GameObject& spawner, const char* field) {
  return RequireComponent<WorldRectangle>(RequireObject(holder, spawner, field), field).rect;
}

glm::vec2 WorldPoint(const engine::GameObject& object) { return glm::vec2(object.transform().position()); }

}  // namespace

void SpawnCharactersFromPositionsAndSpawnCount::DescribeFields(
    engine::FieldSet<SpawnCharactersFromPositionsAndSpawnCount>& f) {
  f.Add("currPosId", &SpawnCharactersFromPositionsAndSpawnCount::currPosId, kIndex);
}

void SpawnCharactersFromPositionsInRect::DescribeFields(
    engine::FieldSet<SpawnCharactersFromPositionsInRect>& f) {
  f.Add("rectObject", &SpawnCharactersFromPositionsInRect::rectObject);
}

void SpawnCharactersFromWrappedPositions::DescribeFields(
    engine::FieldSet<SpawnCharactersFromWrappedPositions>& f) {
  f.Add("wrapBoundsObject", &SpawnCharactersFromWrappedPositions::wrapBoundsObject)
      .Add("currPosId", &SpawnCharactersFromWrappedPositions::currPosId, kIndex);
}

// Nothing here records that a spawner has run, so running this system a second time would make the
// same list again.
void SpawnCharactersFromPositions_Setup::Sys::OnUpdate() {
  ForEach<SpawnCharactersFromPositions_Setup>([this](SpawnCharactersFromPositions_Setup& spawner) {
    engine::GameObject& object = spawner.gameObject();
    SpawnerRun::Guarded(spawner.report, "SpawnCharactersFromPositions_Setup.Sys", object, [&] {
      if (const Position2DList* list = FindPositionsList(object)) {
        // A list that exists but is empty makes nothing and leaves SpawnCount untouched; the
        // fallbacks below apply only when there is no list at all.
        if (!list->positions.empty()) CharacterSpawnUtils::Spawn(object, list->positions);
      } else if (auto* spawnCount = object.GetComponent<SpawnCount>()) {
        const int n = SpawnerRun::Capped(spawnCount->count, spawner.report,
                                         "SpawnCharactersFromPositions_Setup.Sys", object);
        points.assign(static_cast<std::size_t>(n), WorldPoint(object));
        spawnCount->count = 0;
        if (!points.empty()) CharacterSpawnUtils::Spawn(object, points);
      } else {
        CharacterSpawnUtils::Spawn(object, WorldPoint(object));
      }
    });
  });
}

void SpawnCharactersFromPositions_EnterScene::Sys::OnUpdate() {
  ForEach<SpawnCharactersFromPositions_EnterScene>([](SpawnCharactersFromPositions_EnterScene& spawner) {
    engine::GameObject& object = spawner.gameObject();
    SpawnerRun::Guarded(spawner.report, "SpawnCharactersFromPositions_EnterScene.Sys", object, [&] {
      // Unlike the set-up spawner, a missing list is an error here; an empty one simply makes
      // nothing.
      const Position2DList& list = RequirePositionsList(object, "SpawnCharactersFromPositions_EnterScene");
      if (!list.positions.empty()) CharacterSpawnUtils::Spawn(object, list.positions);
    });
  });
}

void SpawnCharactersFromPositionsAndSpawnCount::Sys::OnUpdateInstance(
    SpawnCharactersFromPositionsAndSpawnCount& spawner) {
  engine::GameObject& object = spawner.gameObject();
  constexpr const char* kSystem = "SpawnCharactersFromPositionsAndSpawnCount.Sys";
  SpawnerRun::Guarded(spawner.report, kSystem, object, [&] {
    auto& spawnCount = RequireComponent<SpawnCount>(object, "SpawnCharactersFromPositionsAndSpawnCount");
    const std::vector<glm::vec2>& list =
        RequirePositionsList(object, "SpawnCharactersFromPositionsAndSpawnCount").positions;
    // Held to the int range so that the cast can't wrap; list points past that range would never
    // be reached.
    const int length = static_cast<int>(std::min<std::size_t>(list.size(), std::numeric_limits<int>::max()));
    // A negative index starts at the first point, which also keeps the iterator arithmetic below
    // inside the list.
    spawner.currPosId = std::max(spawner.currPosId, 0);
    if (spawner.currPosId >= length) return;  // exhausted: the count stays for whoever reads it
    // With 5 points, currPosId 3 and a count of 4, n is 2: points 3 and 4 are used, currPosId
    // becomes 5, and the next update takes the early return above.
    const int n = std::min(SpawnerRun::Capped(spawnCount.count, spawner.report, kSystem, object),
                           length - spawner.currPosId);
    points.assign(list.begin() + spawner.currPosId, list.begin() + spawner.currPosId + n);
    spawner.currPosId += n;
    spawnCount.count = 0;
    if (!points.empty()) CharacterSpawnUtils::Spawn(object, points);
  });
}

// The upper edges are excluded, so a point on the border between two adjoining rectangles belongs
// to just one of them: for x from 0 to 10, 0 is inside and 10 is not. The source list must not be
// one of the two output lists, since those are emptied before it is read.
void SpawnCharactersFromPositionsInRect::FilterPositionsInRectJob::Execute() {
  insidePositions.clear();
  outsidePositions.clear();
  for (const glm::vec2 p : *positions) {
    const bool inside = p.x >= rect.xMin() && p.x < rect.xMax() && p.y >= rect.yMin() && p.y < rect.yMax();
    (inside ? insidePositions : outsidePositions).push_back(p);
  }
}

void SpawnCharactersFromPositionsInRect::Sys::OnUpdate() {
  ForEach<SpawnCharactersFromPositionsInRect>([this](SpawnCharactersFromPositionsInRect& spawner) {
    engine::GameObject& object = spawner.gameObject();
    SpawnerRun::Guarded(spawner.report, "SpawnCharactersFromPositionsInRect.Sys", object, [&] {
      const Rectangle& rect = RequireRectangle(spawner.rectObject, object, "rectObject");
      Position2DList& list = RequirePositionsList(object, "SpawnCharactersFromPositionsInRect");
      // The filter is quick and its result is needed at once, so it runs here rather than on a
      // worker thread that would be waited for straight away.
      job.positions = &list.positions;
      // Copied into the job, so Execute doesn't depend on the rectangle component.
      job.rect = rect;
      job.Execute();
      job.positions = nullptr;
      // Must come after Execute, which reads the list. The swap gives the spawner the remaining
      // points without copying them, and the old storage goes to the job, whose next Execute
      // clears it. From A, B, C with only B inside, the list keeps A and C and Spawn receives B.
      list.positions.swap(job.outsidePositions);
      if (!job.insidePositions.empty()) CharacterSpawnUtils::Spawn(object, job.insidePositions);
    });
  });
}

void SpawnCharactersFromWrappedPositions::Sys::OnUpdateInstance(
    SpawnCharactersFromWrappedPositions& spawner) {
  engine::GameObject& object = spawner.gameObject();
  constexpr const char* kSystem = "SpawnCharactersFromWrappedPositions.Sys";
  SpawnerRun::Guarded(spawner.report, kSystem, object, [&] {
    auto& spawnCount = RequireComponent<SpawnCount>(object, "SpawnCharactersFromWrappedPositions");
    const Rectangle& wrap = RequireRectangle(spawner.wrapBoundsObject, object, "wrapBoundsObject");
    const std::vector<glm::vec2>& list =
        RequirePositionsList(object, "SpawnCharactersFromWrappedPositions").positions;
    const int n = SpawnerRun::Capped(spawnCount.count, spawner.report, kSystem, object);
    // The empty list has to be caught before the modulo by length below. With n at 0 an empty list
    // may pass, because the loop body then never runs.
    if (n > 0 && list.empty()) {
      SpawnerRun::ReportOnce(spawner.report, kSystem, object,
                             fmt::format("its position list is empty; the count of {} waits for points", n),
                             engine::LogLevel::Warning);
      return;
    }
    const int length = static_cast<int>(std::min<std::size_t>(list.size(), std::numeric_limits<int>::max()));
    points.clear();
    // With 3 points, currPosId 2 and n 4, the ids are 2, 0, 1, 2 and currPosId ends at 6; it isn't
    // wrapped back to the list's length. From -1, the remainder -1 plus 3 gives id 2, the last
    // point.
    for (int i = 0; i < n; ++i) {
      // A floor modulo: an index set negative still picks a point of the list.
      const int id = ((spawner.currPosId % length) + length) % length;
      // Only x comes from the list; the y of its points has no effect, as every character starts
      // at the rectangle's yMax.
      points.emplace_back(Position2DGeneratorUtils::GetPositionInfiniteY(list, 0, id).x, wrap.yMax());
      // Near the int limit the index restarts at its place in the list, which picks the same points.
      spawner.currPosId =
          spawner.currPosId == std::numeric_limits<int>::max() ? id + 1 : spawner.currPosId + 1;
    }
    // Reached with a count of 0 or with all n points made, so no part of n is carried over to the
    // next update.
    spawnCount.count = 0;
    if (!points.empty()) CharacterSpawnUtils::Spawn(object, points);
  });
}

// These explicit instantiations emit the Register templates in this translation unit. Each spawner
// appears twice, once as a component and once through its Sys, so a spawner added here needs a
// line in both groups.
template void engine::ComponentRegistry::Register<SpawnCharactersFromPositions_Setup>();
template void engine::ComponentRegistry::Register<SpawnCharactersFromPositions_EnterScene>();
template void engine::ComponentRegistry::Register<SpawnCharactersFromPositionsAndSpawnCount>();
template void engine::ComponentRegistry::Register<SpawnCharactersFromPositionsInRect>();
template void engine::ComponentRegistry::Register<SpawnCharactersFromWrappedPositions>();
template void SystemRegistry::Register<SpawnCharactersFromPositions_Setup::Sys>(std::string_view);
template void SystemRegistry::Register<SpawnCharactersFromPositions_EnterScene::Sys>(std::string_view);
template void SystemRegistry::Register<SpawnCharactersFromPositionsAndSpawnCount::Sys>(std::string_view);
template void SystemRegistry::Register<SpawnCharactersFromPositionsInRect::Sys>(std::string_view);
template void SystemRegistry::Register<SpawnCharactersFromWrappedPositions::Sys>(std::string_view);

}  // namespace kestrune
