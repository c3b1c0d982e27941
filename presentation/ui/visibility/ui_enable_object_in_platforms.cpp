/*
 * Decides from the running platform, and optionally the exhibition-mode setting, whether an object
 * is active. The rule and the target are separate components on one object: the system reads the
 * rule, gathers the scene's values, has IsShown decide and applies the answer. IsShown depends on
 * its arguments alone.
 */
#include "presentation/ui/visibility/ui_enable_object_in_platforms.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "framework/platform/game_platform.h"
#include "framework/settings/game_settings.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void UIEnableObjectInPlatformsSettings::DescribeFields(engine::FieldSet<UIEnableObjectInPlatformsSettings>& f) {
  f.Add("platforms", &UIEnableObjectInPlatformsSettings::platforms)
      .Add("hideInExhibitionMode", &UIEnableObjectInPlatformsSettings::hideInExhibitionMode)
      .Add("invert", &UIEnableObjectInPlatformsSettings::invert);
}

void UIEnableObjectInPlatformsTarget::DescribeFields(engine::FieldSet<UIEnableObjectInPlatformsTarget>& f) {
  f.Add("targetObject", &UIEnableObjectInPlatformsTarget::targetObject);
}

// With only Android listed, Android gives true and other platforms false; invert swaps the two. An
// empty list matches nothing, so it hides the object everywhere, or shows it everywhere when
// inverted.
bool UIEnableObjectInPlatformsUtils::IsShown(const UIEnableObjectInPlatformsSettings& settings,
                                             engine::RuntimePlatform platform, bool exhibitionMode) {
  bool shown = false;
  if (!(settings.hideInExhibitionMode && exhibitionMode))
    shown = std::find(settings.platforms.begin(), settings.platforms.end(), platform) != settings.platforms.end();
  // Inversion comes last, so it also turns round the exhibition test: with both flags set, the
  // object is shown in exhibition mode on every platform.
  return settings.invert ? !shown : shown;
}

namespace {
// The exhibition-mode setting is read only for a rule that asks for it, so a scene without
// settings can still use platform rules.
bool ExhibitionMode(const UIEnableObjectInPlatformsSettings& settings) {
  // Returning false here cannot change the result, since IsShown ignores the mode when the flag is
  // off.
  if (!settings.hideInExhibitionMode) return false;
  const GameSettings* game = FirstInstance<GameSettings>::Object();
  if (!game) throw std::runtime_error("UIEnableObjectInPlatformsSettings with hideInExhibitionMode needs GameSettings");
  return GameSettingsUtils::GetBool(game->exhibitionMode.get());
}
}  // namespace

// Every lookup that can throw comes before SetActive, so a failed pass leaves the object as it
// was.
void UIEnableObjectInPlatformsTarget::Sys::OnUpdateInstance(UIEnableObjectInPlatformsTarget& target) {
  const auto* settings = target.GetComponent<UIEnableObjectInPlatformsSettings>();
  if (!settings)
    throw std::runtime_error("UIEnableObjectInPlatformsTarget on " + target.name() +
                             " needs a UIEnableObjectInPlatformsSettings");
  engine::GameObject* object = target.targetObject.get();
  if (!object) throw std::runtime_error("UIEnableObjectInPlatformsTarget on " + target.name() + ": targetObject is none");
  const GamePlatform* platform = FirstInstance<GamePlatform>::Object();
  if (!platform) throw std::runtime_error("UIEnableObjectInPlatformsTarget needs a GamePlatform in the scene");
  const bool shown = UIEnableObjectInPlatformsUtils::IsShown(*settings, platform->platform, ExhibitionMode(*settings));
  if (object->activeSelf() != shown) object->SetActive(shown);
}

template void engine::ComponentRegistry::Register<UIEnableObjectInPlatformsSettings>();
template void engine::ComponentRegistry::Register<UIEnableObjectInPlatformsTarget>();
template void SystemRegistry::Register<UIEnableObjectInPlatformsTarget::Sys>(std::string_view);

}  // namespace kestrune
