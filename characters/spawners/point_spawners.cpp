/*
 * Turns a SpawnCount into a list of points and passes that list to a single Spawn call. One system
 * repeats a fixed point, the other draws a random point per character from a rectangle found by
 * SpawnRectangle. Both set the count to 0 before they spawn, so a Spawn that throws doesn't leave
 * the same request standing for the next update.
 */
#include "characters/spawners/point_spawners.h"

#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/component_registration.h"
#include "engine/platform/random.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {
namespace {

// The spawner's own object is used only when it has no RectangleReference; a reference that names
// no object is an error, not a reason to fall back.
Rectangle SpawnRectangle(engine::GameObject& spawner) {
  engine::GameObject* holder = &spawner;
  if (const auto* reference = spawner.GetComponent<RectangleReference>())
    holder = &RequireObject(reference->rectangleObject, spawner, "rectangleObject");
  const auto* rectangle = holder->GetComponent<WorldRectangle>();
  return rectangle ? rectangle->rect : Rectangle{};
}

}  // namespace

void SpawnCharacterAtPosition::Sys::OnUpdateInstance(SpawnCharacterAtPosition& spawner) {
  engine::GameObject& object = spawner.gameObject();
  SpawnerRun::Guarded(spawner.report, "SpawnCharacterAtPosition.Sys", object, [&] {
    auto* spawnCount = object.GetComponent<SpawnCount>();
    // The added component stays on the object with its count at 0 after this update, so later
    // updates make nothing until something raises it.
    if (!spawnCount) {
      spawnCount = &object.AddComponent<SpawnCount>();
      spawnCount->count = 1;
    }
    const int n =
        SpawnerRun::Capped(spawnCount->count, spawner.report, "SpawnCharacterAtPosition.Sys", object);
    const auto* position = object.GetComponent<Position2D>();
    const glm::vec2 point = position ? position->position : glm::vec2(object.transform().position());
    // The cast needs n to be 0 or more, as a negative n would turn into a huge size.
    points.assign(static_cast<std::size_t>(n), point);
    spawnCount->count = 0;
    if (!points.empty()) CharacterSpawnUtils::Spawn(object, points);
  });
}

void SpawnCharacterInRectangle::Sys::OnUpdate() {
  ForEach<SpawnCharacterInRectangle, SpawnCount>(
      [this](SpawnCharacterInRectangle& spawner, SpawnCount& spawnCount) {
        engine::GameObject& object = spawner.gameObject();
        SpawnerRun::Guarded(spawner.report, "SpawnCharacterInRectangle.Sys", object, [&] {
          // Resolved before the count is touched, so a broken reference leaves the request in
          // place.
          const Rectangle rect = SpawnRectangle(object);
          const int n =
              SpawnerRun::Capped(spawnCount.count, spawner.report, "SpawnCharacterInRectangle.Sys", object);
          points.clear();
          for (int i = 0; i < n; ++i) {
            // Drawn into locals because C++ leaves the evaluation order of function arguments
            // open; two draws inside the call below could swap x and y between compilers. With
            // xMin 10, width 4 and u 0.25, x is 11.
            const float u = engine::Random::value();
            const float v = engine::Random::value();
            points.emplace_back(rect.xMin() + u * rect.width, rect.yMin() + v * rect.height);
          }
          spawnCount.count = 0;
          if (!points.empty()) CharacterSpawnUtils::Spawn(object, points);
        });
      });
}

template void engine::ComponentRegistry::Register<SpawnCharacterAtPosition>();
template void engine::ComponentRegistry::Register<SpawnCharacterInRectangle>();
template void SystemRegistry::Register<SpawnCharacterAtPosition::Sys>(std::string_view);
template void SystemRegistry::Register<SpawnCharacterInRectangle::Sys>(std::string_view);

}  // namespace kestrune
