/*
 * Makes the input scheme component types known to the component registry, with one Register call
 * per type. Nothing is added to the SystemRegistry here, so a scheme brings its behaviour in its
 * own overrides, as Input_TwoDirPointingSimple does with OnUpdate and HandleInputEvent. Neither
 * function keeps any state of its own.
 */
#include "mechanics/schemes/schemes_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "mechanics/schemes/input_falling_characters.h"
#include "mechanics/schemes/input_fart.h"
#include "mechanics/schemes/input_get_up_if_lying.h"
#include "mechanics/schemes/input_leave_and_remove_from_slot.h"
#include "mechanics/schemes/input_lie_on_click.h"
#include "mechanics/schemes/input_new_clap_extend.h"
#include "mechanics/schemes/input_release_kinematic.h"
#include "mechanics/schemes/input_release_kinematic_with_rect.h"
#include "mechanics/schemes/input_rotate_and_scale.h"
#include "mechanics/schemes/input_set_drag.h"
#include "mechanics/schemes/input_sing.h"
#include "mechanics/schemes/input_sing_touch.h"
#include "mechanics/schemes/input_start_action.h"
#include "mechanics/schemes/input_swim.h"
#include "mechanics/schemes/input_point_to_closest.h"
#include "mechanics/schemes/input_that_way.h"
#include "mechanics/schemes/input_this_way.h"
#include "mechanics/schemes/input_two_dir_pointing.h"
#include "mechanics/schemes/input_two_dir_pointing_simple.h"

namespace kestrune {

// There is no system to add; the cast to void only quiets the unused parameter warning.
void RegisterSchemesSystems(SystemRegistry& registry) { (void)registry; }

// Each scheme is run by the one input scheme system; only the components are registered.
void RegisterSchemesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  // A new scheme needs its header above and a line here: including the header registers nothing.
  ComponentRegistry::Register<Input_StartAction>();
  ComponentRegistry::Register<Input_LieOnClick>();
  ComponentRegistry::Register<Input_GetUpIfLying>();
  ComponentRegistry::Register<Input_LeaveAndRemoveFromSlot>();
  ComponentRegistry::Register<Input_Fart>();
  ComponentRegistry::Register<Input_SetDrag>();
  ComponentRegistry::Register<Input_ReleaseKinematic>();
  ComponentRegistry::Register<Input_ReleaseKinematicWithRect>();
  ComponentRegistry::Register<Input_RotateAndScale>();
  ComponentRegistry::Register<Input_FallingCharacters>();
  ComponentRegistry::Register<Input_ThisWay>();
  ComponentRegistry::Register<Input_ThatWay>();
  // Input_TwoDirPointingSimple derives from InputScheme directly and not from
  // Input_TwoDirPointing, so each of the two needs its own line.
  ComponentRegistry::Register<Input_TwoDirPointing>();
  ComponentRegistry::Register<Input_TwoDirPointingSimple>();
  ComponentRegistry::Register<Input_PointToClosest>();
  // No header above is named after one of the three swim types; input_swim.h is the one included
  // for swimming.
  ComponentRegistry::Register<Input_SwimPlunge>();
  ComponentRegistry::Register<Input_SwimWave>();
  ComponentRegistry::Register<Input_SwimGrabFeedback>();
  ComponentRegistry::Register<Input_Sing>();
  ComponentRegistry::Register<Input_SingTouch>();
  ComponentRegistry::Register<Input_NewClapExtend>();
}

}  // namespace kestrune
