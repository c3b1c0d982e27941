/*
 * Turns regained focus or a resume into a read request on the setting item of the same object. The
 * store is not touched here: the value read system acts on the flag when it next runs.
 */
#include "framework/settings/game_settings_read_on_application_focus_change.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "framework/settings/game_settings_item.h"

namespace kestrune {

void GameSettingsReadOnApplicationFocusChange::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) RequestRead();
}

void GameSettingsReadOnApplicationFocusChange::OnApplicationPause(bool paused) {
  if (!paused) RequestRead();
}

void GameSettingsReadOnApplicationFocusChange::RequestRead() {
  GameSettingsItem* item = GetComponent<GameSettingsItem>();
  // Without an item there is no flag to set, so this throws with the object's name.
  if (!item) throw std::runtime_error(fmt::format("'{}' has no GameSettingsItem to read again", name()));
  item->requiresRead = true;
}

template void engine::ComponentRegistry::Register<GameSettingsReadOnApplicationFocusChange>();

}  // namespace kestrune
