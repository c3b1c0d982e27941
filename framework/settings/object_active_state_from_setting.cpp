/*
 * Makes a target object's active state follow a bool setting, one component at a time on each
 * update.
 */
#include "framework/settings/object_active_state_from_setting.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/settings/game_settings.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void ObjectActiveStateFromSetting::DescribeFields(engine::FieldSet<ObjectActiveStateFromSetting>& f) {
  f.Add("targetObject", &ObjectActiveStateFromSetting::targetObject)
      .Add("settingObject", &ObjectActiveStateFromSetting::settingObject);
}

void ObjectActiveStateFromSetting::Sys::OnUpdateInstance(ObjectActiveStateFromSetting& component) {
  engine::GameObject* target = component.targetObject.get();
  if (!target) return;  // a target that is gone is skipped for the frame
  // Looked up only after the target check: with the target gone, a missing setting object or bool
  // component does not make the lookup fail.
  const bool wanted = GameSettingsUtils::GetBool(component.settingObject.get());
  // Compares the target's own flag, so an inactive parent alone causes no switch.
  if (target->activeSelf() != wanted) target->SetActive(wanted);
}

template void engine::ComponentRegistry::Register<ObjectActiveStateFromSetting>();
template void SystemRegistry::Register<ObjectActiveStateFromSetting::Sys>(std::string_view);

}  // namespace kestrune
