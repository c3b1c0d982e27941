/*
 * Gives the registries the state machine's components and systems, together with the reactions to
 * entering a state. Both functions only register; no system is created here.
 */
#include "engine/core/objects/component_registry.h"
#include "framework/system/framework_systems.h"
#include "framework/system/system_registry.h"
#include "framework/ui_states/enter_state_settings.h"
#include "framework/ui_states/object_fsm.h"

namespace kestrune {

void RegisterUIStatesSystems(SystemRegistry& registry) {
  // The key becomes "ObjectFSM.LeaveStateSys". The order of these calls doesn't set the frame
  // order, since the registry sorts by name.
  registry.Register(KESTRUNE_SYSTEM(ObjectFSM::LeaveStateSys));
  registry.Register(KESTRUNE_SYSTEM(ObjectFSM::EnterStateSys));
  registry.Register(KESTRUNE_SYSTEM(EnterState_TimeScale::Sys));
  registry.Register(KESTRUNE_SYSTEM(EnterState_MouseVisible::Sys));
  registry.Register(KESTRUNE_SYSTEM(ObjectFSMState::ResetStateSys));
}

void RegisterUIStatesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<ObjectFSM>();
  ComponentRegistry::Register<ObjectFSMState>();
  ComponentRegistry::Register<EnterState_TimeScale>();
  ComponentRegistry::Register<EnterState_MouseVisible>();
}

}  // namespace kestrune
