#include "app/game_registration.h"

#include "animation_sound/animation_sound_components.h"
#include "engine/render/render_components.h"
#include "framework/system/framework_systems.h"
#include "geometry/components/geometry_systems.h"
#include "presentation/presentation_systems.h"
#include "scenes/scenes_components.h"

namespace kestrune {

void RegisterGameTypes(SystemRegistry& registry) {
  RegisterFrameworkSystems(registry);
  RegisterPresentationSystems(registry);
  RegisterGeometrySystems(registry);
  RegisterFrameworkComponents();
  engine::RegisterRenderComponents();
  RegisterPresentationComponents();
  RegisterGeometryComponents();
  RegisterScenesComponents();
  RegisterAnimationSoundComponents();
}

}  // namespace kestrune
