/*
 * Registers the game's types in one place: first the systems of each subsystem with the given
 * registry, then components and asset decoders through calls that take no registry. Each systems
 * call has a components call of the same name in the second half, so a new subsystem with both
 * needs a line in each.
 */
#include "app/game_registration.h"

#include "animation_sound/animation_sound_components.h"
#include "animation_sound/animation_sound_systems.h"
#include "animation_sound/game_sound/game_sound_systems.h"
#include "characters/characters_systems.h"
#include "demo/demo_components.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/render_components.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_components.h"
#include "framework/cursor/cursor_systems.h"
#include "framework/system/framework_systems.h"
#include "geometry/components/geometry_systems.h"
#include "input/input_systems.h"
#include "lines/base/lines_base_systems.h"
#include "lines/cursor/lines_cursor_systems.h"
#include "lines/lines_systems.h"
#include "lines/objects/lines_objects_systems.h"
#include "lines/sound/lines_sound_systems.h"
#include "lines/streams/lines_streams_systems.h"
#include "logic/values/values_systems.h"
#include "logic/conditions/conditions_systems.h"
#include "logic/sources/sources_systems.h"
#include "mechanics/interactions/mechanics_systems.h"
#include "mechanics/schemes/schemes_systems.h"
#include "mechanics/squeeze/squeeze_systems.h"
#include "mechanics/talking/talking_systems.h"
#include "physics/characters/physics_characters_systems.h"
#include "physics/lines/physics_lines_systems.h"
#include "physics/physics_systems.h"
#include "presentation/camera/presentation_systems.h"
#include "presentation/camera_placement/camera_placement_systems.h"
#include "presentation/localization/localization_systems.h"
#include "presentation/looks/looks_systems.h"
#include "presentation/effects/effects_systems.h"
#include "presentation/screen/screen_systems.h"
#include "presentation/ui/presentation_ui_systems.h"
#include "scenes/flow/scenes_systems.h"
#include "scenes/restore/restore_systems.h"
#include "scenes/scripts/scripts_systems.h"
#include "scenes/setup/setup_systems.h"
#include "scenes/values/scenes_components.h"

namespace kestrune {

// Nothing is caught here, so an exception from one call leaves everything after it unregistered.
void RegisterGameTypes(SystemRegistry& registry) {
  // Subsystem by subsystem, in their order.
  RegisterFrameworkSystems(registry);
  // The registry receives the systems in the sequence of these calls, so moving a line changes the
  // order it sees.
  RegisterGeometrySystems(registry);
  RegisterInputSystems(registry);
  RegisterAnimationSoundSystems(registry);
  RegisterGameSoundSystems(registry);
  RegisterCharactersSystems(registry);
  RegisterPhysicsSystems(registry);
  RegisterPhysicsCharactersSystems(registry);
  RegisterLinesBaseSystems(registry);
  RegisterLinesSystems(registry);
  RegisterLinesObjectsSystems(registry);
  RegisterLinesSoundSystems(registry);
  // Stands apart from the other physics calls, after the lines calls up to their sound and before
  // the streams.
  RegisterPhysicsLinesSystems(registry);
  RegisterLinesStreamsSystems(registry);
  RegisterMechanicsSystems(registry);
  RegisterTalkingSystems(registry);
  RegisterSchemesSystems(registry);
  RegisterSqueezeSystems(registry);
  RegisterSourcesSystems(registry);
  RegisterScenesSystems(registry);
  RegisterLogicValuesSystems(registry);
  RegisterConditionsSystems(registry);
  RegisterRestoreSystems(registry);
  RegisterScriptsSystems(registry);
  RegisterSetupSystems(registry);
  RegisterCursorSystems(registry);
  RegisterLinesCursorSystems(registry);
  RegisterPresentationSystems(registry);
  RegisterCameraPlacementSystems(registry);
  RegisterLocalizationSystems(registry);
  RegisterLooksSystems(registry);
  RegisterScreenSystems(registry);
  RegisterEffectsSystems(registry);
  RegisterPresentationUiSystems(registry);
  // From here on the registry is no longer passed. The second half keeps the order within its
  // groups but not the order of the groups: presentation, which comes last among the systems, is
  // near the front here.
  RegisterFrameworkComponents();
  engine::RegisterRenderComponents();
  // The two decoder calls are for asset types, not components, and have no counterpart among the
  // systems.
  engine::Texture::RegisterDecoder();
  engine::AudioClip::RegisterDecoder();
  engine::RegisterUiComponents();
  RegisterInputComponents();
  RegisterPresentationComponents();
  RegisterCameraPlacementComponents();
  RegisterLocalizationComponents();
  RegisterLooksComponents();
  RegisterScreenComponents();
  RegisterEffectsComponents();
  RegisterPresentationUiComponents();
  RegisterGeometryComponents();
  // Scenes is split into two component calls, this one and the flow one after it, against a single
  // systems call. The lines from here to the lines cursor otherwise follow the order of the
  // systems.
  RegisterScenesComponents();
  RegisterScenesFlowComponents();
  RegisterLogicValuesComponents();
  RegisterConditionsComponents();
  RegisterRestoreComponents();
  RegisterScriptsComponents();
  RegisterSetupComponents();
  RegisterCursorComponents();
  RegisterLinesCursorComponents();
  // From here to the sources the calls repeat the order of the systems from animation sound to
  // sources, so the two runs can be compared line by line.
  RegisterAnimationSoundComponents();
  RegisterGameSoundComponents();
  RegisterCharactersComponents();
  RegisterPhysicsComponents();
  RegisterPhysicsCharactersComponents();
  RegisterLinesBaseComponents();
  RegisterLinesComponents();
  RegisterLinesObjectsComponents();
  RegisterLinesSoundComponents();
  RegisterPhysicsLinesComponents();
  RegisterLinesStreamsComponents();
  RegisterMechanicsComponents();
  RegisterTalkingComponents();
  RegisterSchemesComponents();
  RegisterSqueezeComponents();
  RegisterSourcesComponents();
  // The demo brings components only; there is no systems call for it above.
  RegisterDemoComponents();
}

}  // namespace kestrune
