/*
 * Fills a demo scene with one row of idle characters, waiting in Update until the instantiator
 * exists and then disabling itself.
 */
#include "characters/character_placement_demo.h"

#include "characters/character.h"
#include "characters/character_state_idle.h"
#include "characters/character_state_utils.h"
#include "engine/core/fields.h"
#include "framework/instantiation/instantiator_utils.h"

namespace kestrune {

void CharacterPlacementDemo::DescribeFields(engine::FieldSet<CharacterPlacementDemo>& f) {
  f.Add("instantiator", &CharacterPlacementDemo::instantiator)
      .Add("count", &CharacterPlacementDemo::count, {0, 1000})
      .Add("spacing", &CharacterPlacementDemo::spacing, {0, 100});
}

void CharacterPlacementDemo::Update() {
  InstantiatorComponent* maker = instantiator.get();
  if (!maker || !maker->instantiator) return;  // built by its system on an early frame
  const glm::vec3 start = transform().position();
  for (int i = 0; i < count; ++i) {
    // With start.x 2 and spacing 1.5, the third character (i = 2) stands at x = 5.
    engine::GameObject& made =
        InstantiatorUtils::Create(*maker, &gameObject(), start + glm::vec3(spacing * static_cast<float>(i), 0.0f, 0.0f));
    // As a spawn does: the character starts in Idle at once.
    if (auto* character = made.GetComponent<Character>())
      CharacterStateUtils::ResetWithState<CharacterStateIdle>(*character);
  }
  // Without this every later frame would add another row on top of the first. A count of 0 makes
  // nothing and still ends here.
  SetEnabled(false);
}

}  // namespace kestrune
