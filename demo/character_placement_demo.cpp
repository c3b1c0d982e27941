/*
 * Spawns one centred grid of characters and then stays off. Update returns early until the
 * instantiator can be reached through the sibling reference and has been there for a few updates;
 * the update that gets through computes every position and hands the whole list to the spawner in
 * one call.
 */
#include "demo/character_placement_demo.h"

#include <glm/vec2.hpp>
#include <vector>

#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "framework/instantiation/instantiator_component.h"

namespace kestrune {

void CharacterPlacementDemo::DescribeFields(engine::FieldSet<CharacterPlacementDemo>& f) {
  f.Add("count", &CharacterPlacementDemo::count, {0, 1000})
      .Add("columns", &CharacterPlacementDemo::columns, {1, 1000})
      .Add("spacing", &CharacterPlacementDemo::spacing, {0, 100});
}

void CharacterPlacementDemo::Update() {
  const auto* reference = gameObject().GetComponent<SpawnInstantiatorReference>();
  const engine::GameObject* makerObject = reference ? reference->instantiatorObject.get() : nullptr;
  const auto* maker = makerObject ? makerObject->GetComponent<InstantiatorComponent>() : nullptr;
  // The counter stands last in the condition, so it advances only on updates that find the
  // instantiator; the third of these spawns.
  if (!maker || !maker->instantiator || ++frames_ < 3) return;  // resolved and built on early frames
  const glm::vec2 centre(transform().position());
  // Rounds up: 25 characters in 10 columns give 34 / 10 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  std::vector<glm::vec2> positions;
  positions.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Taking the smaller of count and columns centres a single short row too: 3 characters in 10
    // columns get x = -1, 0, 1.
    const float x = static_cast<float>(i % columns) - 0.5f * static_cast<float>(std::min(count, columns) - 1);
    const float y = static_cast<float>(i / columns) - 0.5f * static_cast<float>(rows - 1);
    positions.push_back(centre + spacing * glm::vec2(x, -y));
  }
  SetEnabled(false);  // once, even when the spawn fails
  CharacterSpawnUtils::Spawn(gameObject(), positions);
}

template void engine::ComponentRegistry::Register<CharacterPlacementDemo>();

}  // namespace kestrune
