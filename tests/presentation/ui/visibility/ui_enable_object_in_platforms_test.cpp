/*
 * Checks the rule that shows or hides an object by platform and exhibition mode, at two levels. A
 * table drives the plain decision IsShown with values alone. The other tests build the components
 * and call the system's OnUpdate by hand, so the platform, the exhibition flag and the target are
 * found through objects.
 */
#include "presentation/ui/visibility/ui_enable_object_in_platforms.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "framework/platform/game_platform.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item_bool.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using engine::RuntimePlatform;

TEST(UIEnableObjectInPlatformsUtils, ExhibitionTestComesBeforeTheInversion) {
  struct Case {
    std::vector<RuntimePlatform> platforms;
    bool hideInExhibition, invert, exhibition;
    bool shown;
  };
  // The listed platform is tested first, then exhibition hiding, and the result is inverted last.
  // In the row with every flag set, Android is listed (true), exhibition hides it (false), and
  // inversion shows it (true); inverting before the exhibition test would give false.
  const Case cases[] = {
      {{}, false, false, false, false},
      {{}, false, true, false, true},  // empty list inverted: always shown
      {{}, true, true, true, true},
      {{RuntimePlatform::Android}, false, false, false, true},
      {{RuntimePlatform::IPhonePlayer}, false, false, false, false},
      {{RuntimePlatform::Android}, false, false, true, true},  // exhibition ignored unless asked
      {{RuntimePlatform::Android}, true, false, true, false},
      {{RuntimePlatform::Android}, true, true, true, true},
      {{RuntimePlatform::Android}, true, true, false, false},
  };
  int row = 0;
  for (const Case& c : cases) {
    // Tags a failure with the zero-based row of the table.
    SCOPED_TRACE(row++);
    UIEnableObjectInPlatformsSettings settings;
    settings.platforms = c.platforms;
    settings.hideInExhibitionMode = c.hideInExhibition;
    settings.invert = c.invert;
    EXPECT_EQ(UIEnableObjectInPlatformsUtils::IsShown(settings, RuntimePlatform::Android, c.exhibition), c.shown);
  }
}

class UIEnableObjectInPlatformsTest : public testing::EngineFixture {};

TEST_F(UIEnableObjectInPlatformsTest, SetsTheTargetsActiveFlagFromThePlatformAndExhibitionSetting) {
  Make("Platform").AddComponent<GamePlatform>().platform = RuntimePlatform::Android;
  engine::GameObject& exhibition = Make("Exhibition");
  exhibition.AddComponent<GameSettingsItemBool>().currentValue = true;
  Make("Settings").AddComponent<GameSettings>().exhibitionMode = &exhibition;
  engine::GameObject& shown = Make("Shown");
  engine::GameObject& rule = Make("Rule");
  auto& settings = rule.AddComponent<UIEnableObjectInPlatformsSettings>();
  settings.platforms = {RuntimePlatform::Android};
  // Rule and target are separate objects, so the rule stays active while its target is off and a
  // later update can show it again.
  rule.AddComponent<UIEnableObjectInPlatformsTarget>().targetObject = &shown;
  UIEnableObjectInPlatformsTarget::Sys sys;

  sys.OnUpdate();
  EXPECT_TRUE(shown.activeSelf());
  settings.hideInExhibitionMode = true;
  sys.OnUpdate();
  EXPECT_FALSE(shown.activeSelf());
  settings.invert = true;
  sys.OnUpdate();
  EXPECT_TRUE(shown.activeSelf());
}

TEST_F(UIEnableObjectInPlatformsTest, MissingSettingsTargetOrPlatformIsAnAuthoringError) {
  engine::GameObject& rule = Make("Rule");
  auto& target = rule.AddComponent<UIEnableObjectInPlatformsTarget>();
  // Each step supplies one missing piece, so the next throw has a different cause. Only the
  // exception type is checked, not its message.
  UIEnableObjectInPlatformsTarget::Sys sys;
  EXPECT_THROW(sys.OnUpdate(), std::runtime_error);  // no settings
  rule.AddComponent<UIEnableObjectInPlatformsSettings>();
  EXPECT_THROW(sys.OnUpdate(), std::runtime_error);  // no target
  target.targetObject = &Make("Target");
  EXPECT_THROW(sys.OnUpdate(), std::runtime_error);  // no GamePlatform
}

}  // namespace
}  // namespace kestrune
