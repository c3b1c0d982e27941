#include "framework/settings/game_settings_item.h"

#include "engine/core/fields.h"

namespace kestrune {

void GameSettingsItem::DescribeFields(engine::FieldSet<GameSettingsItem>& f) {
  f.Add("prefsName", &GameSettingsItem::prefsName);
}

}  // namespace kestrune
