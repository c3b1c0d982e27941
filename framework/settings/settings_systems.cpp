/*
 * Adds the settings systems to the given registry and registers the settings components with the
 * engine. For reads and writes alike, the three value systems come before the item's own system,
 * because that one clears the request flag the others test.
 */
#include "engine/core/objects/component_registry.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item.h"
#include "framework/settings/game_settings_item_bool.h"
#include "framework/settings/game_settings_item_int.h"
#include "framework/settings/game_settings_item_string.h"
#include "framework/settings/game_settings_read_on_application_focus_change.h"
#include "framework/settings/object_active_state_from_setting.h"
#include "framework/system/framework_systems.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterSettingsSystems(SystemRegistry& registry) {
  // If GameSettingsItem::ReadSettingsSys ran ahead of one of these, requiresRead would already be
  // false, and that value system would return early and leave currentValue without the stored
  // value.
  registry.Register(KESTRUNE_SYSTEM(GameSettingsItemBool::ReadSettingsSys));
  registry.Register(KESTRUNE_SYSTEM(GameSettingsItemInt::ReadSettingsSys));
  registry.Register(KESTRUNE_SYSTEM(GameSettingsItemString::ReadSettingsSys));
  registry.Register(KESTRUNE_SYSTEM(GameSettingsItem::ReadSettingsSys));
  registry.Register(KESTRUNE_SYSTEM(ObjectActiveStateFromSetting::Sys));
  // The same order matters for writes: a requiresWrite cleared before the string system ran, for
  // instance, would lose that save.
  registry.Register(KESTRUNE_SYSTEM(GameSettingsItemBool::WriteSettingsSys));
  registry.Register(KESTRUNE_SYSTEM(GameSettingsItemInt::WriteSettingsSys));
  registry.Register(KESTRUNE_SYSTEM(GameSettingsItemString::WriteSettingsSys));
  registry.Register(KESTRUNE_SYSTEM(GameSettingsItem::WriteSettingsSys));
}

void RegisterSettingsComponents() {
  engine::ComponentRegistry::Register<GameSettings>();
  engine::ComponentRegistry::Register<GameSettingsItem>();
  engine::ComponentRegistry::Register<GameSettingsItemBool>();
  engine::ComponentRegistry::Register<GameSettingsItemInt>();
  engine::ComponentRegistry::Register<GameSettingsItemString>();
  engine::ComponentRegistry::Register<GameSettingsReadOnApplicationFocusChange>();
  engine::ComponentRegistry::Register<ObjectActiveStateFromSetting>();
}

}  // namespace kestrune
