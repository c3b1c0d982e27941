// The rules on buttons, graphics, masks and location colours of the user interface.
#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/log.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/mask.h"
#include "framework/platform/game_platform.h"
#include "presentation/ui/visibility/ui_enable_button_if_scene_loaded.h"
#include "presentation/ui/visibility/ui_enable_graphic_if_button_interactable.h"
#include "presentation/ui/visibility/ui_graphic_color_from_location.h"
#include "presentation/ui/visibility/ui_use_hard_mask_on_platform.h"
#include "scenes/flow/scene_list.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

class UIVisibilityRulesTest : public testing::EngineFixture {};

// With only the two base scenes loaded the enable rule (more than one scene) lets the button be
// used until the first update, whose rule (more than baseSceneCount) takes it away again.
TEST_F(UIVisibilityRulesTest, ButtonIfSceneLoadedKeepsBothRulesAsWritten) {
  UIEnableButtonIfSceneLoaded::ReactiveSys reactive;
  reactive.Register();
  Make("SceneList").AddComponent<SceneList>();
  engine::SceneManager::CreateScene("base2");
  ASSERT_EQ(engine::SceneManager::sceneCount(), 2);
  engine::GameObject& o = Make("Back");
  // The object stays off while its parts are added, so that switching it on enables the rule with
  // the button already present and interactable set to false.
  o.SetActive(false);
  auto& button = o.AddComponent<engine::Button>();
  button.interactable = false;
  o.AddComponent<UIEnableButtonIfSceneLoaded>();
  o.SetActive(true);
  EXPECT_TRUE(button.interactable);
  UIEnableButtonIfSceneLoaded::UpdateSys update;
  update.OnUpdate();
  // Two scenes pass the enable rule (2 > 1) but not the update rule, as baseSceneCount is left at
  // its default and 2 is not above it.
  EXPECT_FALSE(button.interactable);
  // A third scene exceeds baseSceneCount, so the same update now gives the button back.
  engine::SceneManager::CreateScene("level");
  update.OnUpdate();
  EXPECT_TRUE(button.interactable);
  reactive.Unregister();
}

TEST_F(UIVisibilityRulesTest, GraphicFollowsTheOtherButtonsInteractableFlag) {
  engine::GameObject& buttonObject = Make("Button");
  auto& button = buttonObject.AddComponent<engine::Button>();
  engine::GameObject& o = Make("Arrow");
  auto& image = o.AddComponent<engine::Image>();
  auto& rule = o.AddComponent<UIEnableGraphicIfButtonInteractable>();
  UIEnableGraphicIfButtonInteractable::UpdateSys sys;
  EXPECT_THROW(sys.OnUpdate(), std::runtime_error);  // no button object
  rule.buttonObject = &buttonObject;
  // Goes through both directions of change, so a rule that could only switch the image off, or
  // only on, would fail.
  for (const bool interactable : {false, true, false}) {
    button.interactable = interactable;
    sys.OnUpdate();
    EXPECT_EQ(image.enabled(), interactable);
  }
}

TEST_F(UIVisibilityRulesTest, HardMaskOnItsPlatformSoftMaskElsewhere) {
  UIUseHardMaskOnPlatform::ReactiveSys reactive;
  reactive.Register();
  auto& platform = Make("Platform").AddComponent<GamePlatform>();
  for (const engine::RuntimePlatform p : {engine::RuntimePlatform::Android, engine::RuntimePlatform::LinuxPlayer}) {
    platform.platform = p;
    engine::GameObject& o = Make("Mask");
    // Both masks and the image must be in place before the rule is enabled, because the choice
    // between them is checked straight after activation, with no update in between. Each pass
    // builds a new object for its platform.
    o.SetActive(false);
    auto& soft = o.AddComponent<engine::SoftMask>();
    auto& hard = o.AddComponent<engine::Mask>();
    auto& image = o.AddComponent<engine::Image>();
    o.AddComponent<UIUseHardMaskOnPlatform>();
    o.SetActive(true);
    // The rule's own platform is left at its default, which these expectations take to be Android.
    // There the hard mask and its image are on and the soft mask is off; on LinuxPlayer all three
    // are the other way round.
    const bool android = p == engine::RuntimePlatform::Android;
    EXPECT_EQ(hard.enabled(), android);
    EXPECT_EQ(image.enabled(), android);
    EXPECT_EQ(soft.enabled(), !android);
  }
  // Capturing starts before the component is added: Bare is already active, so the rule runs on
  // adding and reports the missing SoftMask as a logged error, not as an exception.
  engine::LogCapture log;
  Make("Bare").AddComponent<UIUseHardMaskOnPlatform>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIUseHardMaskOnPlatform on Bare needs a SoftMask"));
  reactive.Unregister();
}

TEST_F(UIVisibilityRulesTest, LocationColoursByModeAndTextFaceAndOutline) {
  struct Case {
    UIGraphicColorFromLocation::Mode mode;
    Location location;
    engine::Color graphic;
  };
  using Mode = UIGraphicColorFromLocation::Mode;
  // Undefined counts as not Inside, so its colours equal those of Outside. Background is the
  // reverse of Content in each location.
  const Case cases[] = {
      {Mode::Content, Location::Inside, kWhite},      {Mode::Background, Location::Inside, kBlack},
      {Mode::Content, Location::Outside, kBlack},     {Mode::Background, Location::Outside, kWhite},
      {Mode::Content, Location::Undefined, kBlack},   {Mode::Background, Location::Undefined, kWhite},
  };
  UIGraphicColorFromLocation::ReactiveSys reactive;
  reactive.Register();
  auto& manager = Make("Managers").AddComponent<LocationManager>();
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    // The manager and the component get the same location, so a system that only looked for a
    // change would write nothing here; the colours must come from the enabling itself.
    manager.currentLocation = c.location;
    engine::GameObject& o = Make("Label");
    o.SetActive(false);
    auto& text = o.AddComponent<engine::Text>();
    auto& looks = o.AddComponent<UIGraphicColorFromLocation>();
    looks.mode = c.mode;
    looks.location = c.location;  // applied on enable even when it matches
    o.SetActive(true);
    EXPECT_EQ(text.color, c.graphic);
    // Face and outline depend on the location alone, not on the mode. For Background and Inside
    // the text colour is black, yet the face is white and the outline black.
    EXPECT_EQ(text.faceColor, c.location == Location::Inside ? kWhite : kBlack);
    EXPECT_EQ(text.outlineColor, c.location == Location::Inside ? kBlack : kWhite);
    o.SetActive(false);
  }
  reactive.Unregister();
}

TEST_F(UIVisibilityRulesTest, LocationColoursChangeOnlyWithTheLocation) {
  auto& manager = Make("Managers").AddComponent<LocationManager>();
  engine::GameObject& o = Make("Frame");
  auto& image = o.AddComponent<engine::Image>();
  o.AddComponent<UIGraphicColorFromLocation>();
  UIGraphicColorFromLocation::Sys sys;
  // Red is neither of the two colours the rule writes, so any write would show. No reactive system
  // is registered in this test, which leaves OnUpdate as the one thing that can recolour the
  // image.
  image.color = {1, 0, 0, 1};
  sys.OnUpdate();  // Inside was last applied and still holds: nothing written
  EXPECT_EQ(image.color, (engine::Color{1, 0, 0, 1}));
  manager.currentLocation = Location::Outside;
  sys.OnUpdate();
  EXPECT_EQ(image.color, kBlack);
}

}  // namespace
}  // namespace kestrune
