/*
 * Gathers the type registrations a characters' test fixture hands to its base, as CrowdScene does
 * in its constructor, so that the templates and scenes it loads can find the types they name.
 */
#pragma once

#include <vector>

#include "animation_sound/animation_sound_components.h"
#include "animation_sound/animation_sound_systems.h"
#include "characters/characters_systems.h"
#include "demo/demo_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "geometry/components/geometry_systems.h"
#include "input/input_systems.h"
#include "mechanics/interactions/mechanics_systems.h"
#include "mechanics/talking/talking_systems.h"
#include "physics/physics_systems.h"
#include "presentation/camera/presentation_systems.h"
#include "scenes/values/scenes_components.h"
#include "tests/support/game_fixture.h"

namespace kestrune::testing {

// What the characters' tests register: the characters and every library they build on, which
// their templates and scenes use.
inline std::vector<LibraryTypes> CharactersTestTypes() {
  // An entry in braces holds a library's system registration first and its component registration
  // second. A null first half registers component types alone: a template's objects can carry
  // them, but this list brings in no systems to update them. A template or scene that starts to
  // use a further library needs its entry here.
  return {kFrameworkTypes,
          {&RegisterGeometrySystems, &RegisterGeometryComponents},
          {&RegisterInputSystems, &RegisterInputComponents},
          {&RegisterAnimationSoundSystems, &RegisterAnimationSoundComponents},
          {&RegisterCharactersSystems, &RegisterCharactersComponents},
          {&RegisterPhysicsSystems, &RegisterPhysicsComponents},
          {&RegisterMechanicsSystems, &RegisterMechanicsComponents},
          {nullptr, &RegisterTalkingComponents},  // the kid template's bubble clicker
          {&RegisterPresentationSystems, &RegisterPresentationComponents},
          {nullptr, &engine::RegisterRenderComponents},
          {nullptr, &engine::RegisterUiComponents},
          {nullptr, &RegisterScenesComponents},
          {nullptr, &RegisterDemoComponents}};
}

}  // namespace kestrune::testing
