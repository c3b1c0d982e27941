/*
 * Describes a setting item's store key as its one field and registers the component with its two
 * request-clearing systems. The request flags are not described, so they start from their in-class
 * values.
 */
#include "framework/settings/game_settings_item.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void GameSettingsItem::DescribeFields(engine::FieldSet<GameSettingsItem>& f) {
  f.Add("prefsName", &GameSettingsItem::prefsName);
}

template void engine::ComponentRegistry::Register<GameSettingsItem>();
template void SystemRegistry::Register<GameSettingsItem::ReadSettingsSys>(std::string_view);
template void SystemRegistry::Register<GameSettingsItem::WriteSettingsSys>(std::string_view);

}  // namespace kestrune
