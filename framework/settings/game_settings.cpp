/*
 * Reads and writes single settings, each a game object that carries a typed component with the
 * value. Getters and setters find that component through Require, which throws when it is absent.
 * Setters also need a GameSettingsItem on the same object and mark it as waiting to be written.
 */
#include "framework/settings/game_settings.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/settings/game_settings_item.h"
#include "framework/settings/game_settings_item_bool.h"
#include "framework/settings/game_settings_item_int.h"
#include "framework/settings/game_settings_item_string.h"

namespace kestrune {

void GameSettings::DescribeFields(engine::FieldSet<GameSettings>& f) {
  f.Add("exhibitionMode", &GameSettings::exhibitionMode)
      .Add("progress", &GameSettings::progress)
      .Add("language", &GameSettings::language);
}

namespace {
template <class C>
C& Require(const engine::GameObject* object) {
  // A null object and an object without the component throw different types, so callers can tell
  // an unset reference from a wrongly built one.
  if (!object)
    throw engine::MissingReferenceError(
        fmt::format("No setting object is given where a {} is needed", C::kTypeName));
  C* component = object->GetComponent<C>();
  if (!component)
    throw std::runtime_error(fmt::format("Setting object '{}' has no {}", object->name(), C::kTypeName));
  return *component;
}

template <class V, class T>
void Set(engine::GameObject* object, const T& value) {
  // Both components are fetched before anything changes, so an object that lacks either one throws
  // with its value intact.
  V& setting = Require<V>(object);
  GameSettingsItem& item = Require<GameSettingsItem>(object);
  setting.currentValue = value;
  // Set even when the new value equals the old.
  item.requiresWrite = true;
}
}  // namespace

bool GameSettingsUtils::GetBool(const engine::GameObject* o) {
  return Require<GameSettingsItemBool>(o).currentValue;
}
int GameSettingsUtils::GetInt(const engine::GameObject* o) {
  return Require<GameSettingsItemInt>(o).currentValue;
}
// The reference points into the component, so it shows later SetString calls and must not outlive
// the component.
const std::string& GameSettingsUtils::GetString(const engine::GameObject* o) {
  return Require<GameSettingsItemString>(o).currentValue;
}

void GameSettingsUtils::SetBool(engine::GameObject* o, bool value) { Set<GameSettingsItemBool>(o, value); }
void GameSettingsUtils::SetInt(engine::GameObject* o, int value) { Set<GameSettingsItemInt>(o, value); }
void GameSettingsUtils::SetString(engine::GameObject* o, const std::string& value) {
  Set<GameSettingsItemString>(o, value);
}

template void engine::ComponentRegistry::Register<GameSettings>();

}  // namespace kestrune
