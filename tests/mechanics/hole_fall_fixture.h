#pragma once

#include <vector>

#include "animation_sound/animation_sound_components.h"
#include "demo/demo_components.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_components.h"
#include "input/input_systems.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"
#include "mechanics/interactions/mechanics_systems.h"
#include "mechanics/schemes/schemes_systems.h"
#include "presentation/camera/presentation_systems.h"
#include "presentation/effects/effects_systems.h"
#include "tests/support/game_fixture.h"

namespace kestrune::testing {

// The framework, input with its demo renderers, the mechanics and the schemes, and what the
// shaft kid's template holds besides.
inline std::vector<LibraryTypes> HoleFallTypes() {
  return {kFrameworkTypes,
          {&RegisterInputSystems, &RegisterInputComponents},
          {nullptr, &engine::RegisterRenderComponents},
          {nullptr, &RegisterDemoComponents},
          {&RegisterMechanicsSystems, &RegisterMechanicsComponents},
          {&RegisterSchemesSystems, &RegisterSchemesComponents},
          // The shaft kid's shadow: its frames, its turn and the shadow itself.
          {nullptr, &RegisterAnimationSoundComponents},
          {nullptr, &RegisterPresentationComponents},
          {nullptr, &RegisterEffectsComponents}};
}

// A kid falling in a hole: a dynamic disc body with the falling components, at (x, y).
struct HoleKid {
  engine::GameObject& object;
  engine::Rigidbody2D& body;
  CharacterFallingInHole& fall;
  CharacterFallingInHoleInputSwitch& input;

  static HoleKid Make(engine::GameObject& object, float x, float y, float radius = 0.5f) {
    object.transform().SetLocalPosition({x, y, 0});
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    object.AddComponent<engine::CircleCollider2D>().radius = radius;
    auto& fall = object.AddComponent<CharacterFallingInHole>();
    auto& input = object.AddComponent<CharacterFallingInHoleInputSwitch>();
    return {object, body, fall, input};
  }
};

}  // namespace kestrune::testing
