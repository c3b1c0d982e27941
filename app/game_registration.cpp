#include "app/game_registration.h"

#include "animation_sound/animation_sound_components.h"
#include "animation_sound/animation_sound_systems.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "framework/system/framework_systems.h"
#include "input/input_systems.h"
#include "presentation/presentation_systems.h"

namespace kestrune {

void RegisterGameTypes(SystemRegistry& registry) {
  RegisterFrameworkSystems(registry);
  RegisterInputSystems(registry);
  RegisterPresentationSystems(registry);
  RegisterAnimationSoundSystems(registry);
  RegisterFrameworkComponents();
  engine::RegisterRenderComponents();
  engine::RegisterUiComponents();
  RegisterInputComponents();
  RegisterPresentationComponents();
  RegisterAnimationSoundComponents();
}

}  // namespace kestrune
