#pragma once

#include <vector>

#include "animation_sound/animation_sound_components.h"
#include "animation_sound/animation_sound_systems.h"
#include "demo/demo_components.h"
#include "engine/render/render_components.h"
#include "presentation/camera/presentation_systems.h"
#include "tests/support/game_fixture.h"

namespace kestrune::testing {

// What the animation and sound scenes need: the framework, the cameras they follow, the
// renderers and this library.
inline std::vector<LibraryTypes> AnimationSoundTestTypes() {
  return {kFrameworkTypes,
          {&RegisterPresentationSystems, &RegisterPresentationComponents},
          {nullptr, &engine::RegisterRenderComponents},
          {&RegisterAnimationSoundSystems, &RegisterAnimationSoundComponents},
          {nullptr, &RegisterDemoComponents}};
}

}  // namespace kestrune::testing
