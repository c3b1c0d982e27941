/*
 * Applies a setting at the moment a state is entered: the time scale or the cursor's visibility.
 * Each system walks its enabled reactions and acts on those whose ObjectFSMState has entered set,
 * so it has to run after EnterStateSys sets that flag and before ResetStateSys clears it.
 */
#include "framework/ui_states/enter_state_settings.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "engine/platform/cursor.h"
#include "framework/system/system_registration.h"
#include "framework/ui_states/object_fsm.h"

namespace kestrune {

void EnterState_TimeScale::DescribeFields(engine::FieldSet<EnterState_TimeScale>& f) {
  f.Add("timeScale", &EnterState_TimeScale::timeScale, engine::NumberRange{0, kMaxTimeScale});
}

void EnterState_MouseVisible::DescribeFields(engine::FieldSet<EnterState_MouseVisible>& f) {
  f.Add("mouseVisible", &EnterState_MouseVisible::mouseVisible);
}

void EnterState_TimeScale::Sys::OnUpdate() {
  // When several reactions are entered in one frame, the last in registry order wins. Leaving the
  // state doesn't restore the earlier scale.
  ForEachEnteredState<EnterState_TimeScale>(
      [](EnterState_TimeScale& reaction) { engine::Clock::SetTimeScale(reaction.timeScale); });
}

void EnterState_MouseVisible::Sys::OnUpdate() {
  ForEachEnteredState<EnterState_MouseVisible>(
      [](EnterState_MouseVisible& reaction) { engine::Cursor::SetVisible(reaction.mouseVisible); });
}

template void engine::ComponentRegistry::Register<EnterState_TimeScale>();
template void engine::ComponentRegistry::Register<EnterState_MouseVisible>();
template void SystemRegistry::Register<EnterState_TimeScale::Sys>(std::string_view);
template void SystemRegistry::Register<EnterState_MouseVisible::Sys>(std::string_view);

}  // namespace kestrune
