#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/raw_image.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item.h"
#include "framework/settings/game_settings_item_int.h"
#include "framework/ui_states/object_fsm.h"
#include "presentation/looks/pulsate_scale.h"
#include "presentation/ui/level_list/game_camera_texture_capture.h"
#include "presentation/ui/level_list/level_item_instantiator.h"
#include "presentation/ui/level_list/level_list_button_active_tracker.h"
#include "presentation/ui/level_list/pulsate_when_entry_point_is_current_scene.h"
#include "presentation/ui/buttons/ui_button_jump_to_scene_button.h"
#include "presentation/ui/buttons/ui_button_load_scene.h"
#include "presentation/ui/level_list/ui_scene_preview.h"
#include "presentation/ui/scroll/ui_scroll_move_to_target.h"
#include "presentation/ui/loading/ui_state_loading.h"
#include "scenes/flow/entry_point_manager.h"
#include "scenes/flow/unlocked_state.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"
#include "scenes/values/loading_state.h"
#include "tests/presentation/ui/ui_test_fixture.h"

namespace kestrune::testing {
namespace {

const char* const kNames[] = {"Meadow", "Beach", "Forest", "Pond", "Hill", "Cave"};

// Levels 1 to 6 (level n in engine scene n + 1) with a stored progress of 3, the menu's state
// machine in its menu state, a scroll view with its move-to-target, and the list's content
// object holding an intro child (level 0) and the item template.
class LevelListTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    progress = &Make("Progress");
    progress->AddComponent<GameSettingsItem>().prefsName = "progress";
    progress->AddComponent<GameSettingsItemInt>().defaultValue = 3;
    Make("Settings").AddComponent<GameSettings>().progress = progress;

    sprite = {engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {255, 0, 0, 255})), "beach"};
    auto& manager = Make("Managers").AddComponent<EntryPointManager>();
    for (int level = 1; level <= 6; ++level)
      manager.entryPoints.push_back(
          {Address(level), kNames[level - 1], level == 2 ? sprite : engine::SpriteRef{}});
    scenes = &Make("SceneManager").AddComponent<GameSceneManager>();

    machine = &Make("UI");
    auto& fsm = machine->AddComponent<ObjectFSM>();
    for (auto* state : {&menu, &ingame, &loading}) {
      *state = &Make("State");
      (*state)->AddComponent<ObjectFSMState>().fsmObject = machine;
      (*state)->SetActive(false);
    }
    loadState = &loading->AddComponent<LoadingState>();
    loading->AddComponent<UIStateLoading>().menuState = menu;
    menu->SetActive(true);
    fsm.currentState = fsm.targetState = menu;

    // The scroll view under the menu, whose viewport holds the list.
    scroll = &engine::GameObject::Create("Scroll", *menu);
    scroll->AddComponent<engine::RectTransform>();
    move = &scroll->AddComponent<UIScrollMoveToTarget>();
    viewport = &engine::GameObject::Create("Viewport", *scroll);
    viewport->AddComponent<engine::RectTransform>();
    scroll->AddComponent<engine::ScrollRect>().viewport = viewport->GetComponent<engine::RectTransform>();
    MakeList();
  }

  // The list's content object in the scroll view: an intro child (level 0) and the item template.
  void MakeList() {
    content = &engine::GameObject::Create("Content", *viewport);
    scroll->GetComponent<engine::ScrollRect>()->content = &content->AddComponent<engine::RectTransform>();
    builder = &content->AddComponent<LevelItemInstantiator>();
    content->AddComponent<LevelListButtonActiveTracker>();
    engine::GameObject::Create("Intro", *content).AddComponent<EntryPointAddressComponent>().address = {0, 1};
    item = &engine::GameObject::Create("Item", *content);
    item->SetActive(false);
    item->AddComponent<EntryPointAddressComponent>();
    auto& preview = item->AddComponent<UIScenePreview>();
    preview.previewStaticImageObject = &engine::GameObject::Create("Still", *item);
    preview.previewStaticImageObject->AddComponent<engine::Image>();
    preview.previewLiveImageObject = &engine::GameObject::Create("Live", *item);
    preview.previewLiveImageObject->AddComponent<engine::RawImage>();
    preview.previewLiveImageObject->AddComponent<engine::AspectRatioFitter>();
    preview.gameCameraTextureCaptureObject = &Make("Capture");
    preview.gameCameraTextureCaptureObject->AddComponent<GameCameraTextureCapture>();
    item->AddComponent<UnlockedState>();
    item->AddComponent<ButtonClickState>();
    auto& button = item->AddComponent<UIButtonLoadScene>();
    button.scrollRectObject = scroll;
    button.ingameState = ingame;
    button.loadingState = loading;
    item->AddComponent<PulsateScale>();
    item->AddComponent<PulsateWhenEntryPointIsCurrentScene>().addressObject = item;  // the copy's own
    builder->template_ = item;
  }

  static EntryPointAddress Address(int level) { return {level, level + 1}; }
  // The built item of a level (1-based), after the intro child.
  engine::GameObject& Item(int level) const { return content->GetChild(level); }
  // Makes the level's first scene the running one (0: no level running).
  void Run(int level) {
    if (level == 0) {
      scenes->SetRootScene(nullptr);
      return;
    }
    engine::GameObject& sceneObject = Make("Scene");
    auto& scene = sceneObject.AddComponent<GameScene>();
    sceneObject.AddComponent<EntryPointAddressComponent>().address = Address(level);
    auto& group = Make("Group").AddComponent<GameSceneGroup>();
    scene.SetSceneGroup(&group);
    group.scenes.emplace_back(&scene);
    group.currentScene = &scene;
    scenes->SetRootScene(&group);
  }
  engine::GameObject* state() const { return machine->GetComponent<ObjectFSM>()->currentState.get(); }

 public:  // the table of spoilt set-ups reaches them from plain functions

  engine::GameObject *progress = nullptr, *machine = nullptr, *menu = nullptr, *ingame = nullptr,
                     *loading = nullptr;
  engine::GameObject *scroll = nullptr, *viewport = nullptr, *content = nullptr, *item = nullptr;
  engine::SpriteRef sprite;
  GameSceneManager* scenes = nullptr;
  LoadingState* loadState = nullptr;
  UIScrollMoveToTarget* move = nullptr;
  LevelItemInstantiator* builder = nullptr;
};

TEST_F(LevelListTest, BuildsOneItemPerLevelInOrderAfterTheOtherChildrenThenDropsTheTemplate) {
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
  ASSERT_EQ(content->childCount(), 7);
  EXPECT_EQ(content->GetChild(0).name(), "Intro");
  const char* const expected[] = {"01 Meadow", "02 Beach", "03 Forest", "04 Pond", "05 Hill", "06 Cave"};
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    engine::GameObject& built = Item(level);
    EXPECT_EQ(built.name(), expected[level - 1]);
    EXPECT_EQ(built.GetComponent<EntryPointAddressComponent>()->address, Address(level));
    EXPECT_EQ(built.GetComponent<UIScenePreview>()->previewSprite.get(), level == 2 ? sprite.get() : nullptr);
    EXPECT_EQ(built.GetComponent<PulsateWhenEntryPointIsCurrentScene>()->addressObject.get(), &built)
        << "the copy compares its own address";
  }
  EXPECT_TRUE(builder->wasInitialized);
  EXPECT_EQ(builder->template_.get(), nullptr) << "the template is destroyed at the end of the frame";
  // Built once: a second frame adds nothing.
  RunFrames(1);
  EXPECT_EQ(content->childCount(), 7);
}

// Progress 3 shows levels 1 to 3 (and the level-0 intro); raising it shows the next item in the
// frame of the change; items switched by other code keep that state until the progress changes.
TEST_F(LevelListTest, ShowsTheItemsOfUnlockedLevelsInTheFrameTheProgressChanges) {
  auto shown = [this] {
    std::vector<bool> active;
    for (int i = 0; i < content->childCount(); ++i) active.push_back(content->GetChild(i).activeSelf());
    return active;
  };
  RunFrames(1);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, false, false, false}));
  GameSettingsUtils::SetInt(progress, 4);
  RunFrames(1);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true, false, false}));
  Item(6).SetActive(true);
  RunFrames(2);
  EXPECT_TRUE(Item(6).activeSelf()) << "unchanged progress leaves items alone";
  GameSettingsUtils::SetInt(progress, 1);
  RunFrames(1);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false, false, false}));
}

// The first tap aims the list at the item, a tap while it glides does nothing, a tap once it
// stands there starts the level through the loading state.
TEST_F(LevelListTest, FirstTapCentresTheItemAndATapOnTheCentredItemStartsItsLevel) {
  RunFrames(1);
  engine::GameObject& second = Item(2);
  ClickAndRun(second);
  EXPECT_EQ(move->targetObject.get(), &second);
  move->hasReachedTarget = false;
  ClickAndRun(second);
  EXPECT_EQ(state(), menu);
  EXPECT_EQ(loadState->entryPointAddress, EntryPointAddress::NoAddress);
  // Another item takes the target over even when the list stands still.
  move->hasReachedTarget = true;
  ClickAndRun(Item(3));
  EXPECT_EQ(move->targetObject.get(), &Item(3));
  EXPECT_EQ(state(), menu);
  ClickAndRun(Item(3));
  EXPECT_EQ(loadState->entryPointAddress, Address(3));
  EXPECT_EQ(state(), loading);
  EXPECT_TRUE(loadState->loadRequested) << "entering the loading state asks for the load";
}

TEST_F(LevelListTest, TapOnTheCentredItemOfTheRunningLevelReturnsInGameWithoutALoad) {
  Run(2);
  RunFrames(1);
  move->targetObject = &Item(2);
  move->hasReachedTarget = true;
  ClickAndRun(Item(2));
  EXPECT_EQ(state(), ingame);
  EXPECT_EQ(loadState->entryPointAddress, EntryPointAddress::NoAddress);
  EXPECT_FALSE(loadState->loadRequested);
}

TEST_F(LevelListTest, PulseRunsOnlyOnTheItemOfTheRunningLevel) {
  RunFrames(1);
  GameSettingsUtils::SetInt(progress, 6);  // every item shown
  for (int running : {2, 5, 0}) {
    SCOPED_TRACE(running);
    Run(running);
    RunFrames(1);
    for (int level = 1; level <= 6; ++level)
      EXPECT_EQ(Item(level).GetComponent<PulsateScale>()->enabled(), level == running) << level;
  }
}

// A jump button aims the list at the item of exactly its address, and only while its level is
// unlocked; an address no item has changes nothing.
TEST_F(LevelListTest, JumpButtonsAimTheListAtTheirUnlockedLevel) {
  RunFrames(1);
  move->targetObject = &Item(1);
  const struct {
    EntryPointAddress address;
    bool unlocked;
    int target;  // the level of the item aimed at afterwards
  } cases[] = {
      {Address(5), false, 1},  // locked: nothing (its item hidden or not)
      {{5, 2}, true, 1},       // the level number of item 5 in another engine scene
      {Address(5), true, 5},   // a hidden item is a target too
      {Address(2), true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address.ToString());
    engine::GameObject& jump = Control("Jump");
    auto& button = jump.AddComponent<UIButtonJumpToSceneButton>();
    button.scrollRectObject = scroll;
    button.sceneButtonList = content;
    jump.AddComponent<EntryPointAddressComponent>().address = c.address;
    jump.AddComponent<UnlockedState>().isUnlocked = c.unlocked;
    ClickAndRun(jump);
    EXPECT_EQ(move->targetObject.get(), &Item(c.target));
    engine::DestroyImmediate(jump);
  }
}

// Bad authoring is an error naming the component, object and field; the build makes no item
// and the tracker shows or hides none.
TEST_F(LevelListTest, BadAuthoringIsReportedByNameAndChangesNothing) {
  struct Case {
    void (*spoil)(LevelListTest&);
    const char* message;
  };
  const Case cases[] = {
      {[](LevelListTest& t) { t.builder->template_ = nullptr; },
       "LevelItemInstantiator on 'Content' has no template"},
      {[](LevelListTest& t) {
         engine::DestroyImmediate(*t.item->GetComponent<EntryPointAddressComponent>());
       },
       "LevelItemInstantiator on 'Content': template 'Item' carries no EntryPointAddressComponent"},
      {[](LevelListTest& t) { t.builder->template_ = t.menu; },
       "LevelItemInstantiator on 'Content': template 'State' holds the content object itself"},
      {[](LevelListTest& t) {
         t.builder->wasInitialized = true;
         engine::GameObject::Create("Stray", *t.content);
       },
       "LevelListButtonActiveTracker on 'Content': child 'Stray' carries no EntryPointAddressComponent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    engine::DestroyImmediate(*content);
    MakeList();
    c.spoil(*this);
    const int children = content->childCount();
    engine::LogCapture log;
    RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message))
        << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(content->childCount(), children);
    EXPECT_EQ(content->GetComponent<LevelListButtonActiveTracker>()->unlockedId, -999);
    EXPECT_TRUE(content->GetChild(0).activeSelf());
    EXPECT_FALSE(content->GetChild(1).activeSelf()) << "the template stays hidden";
  }
}

// An item whose scroll view has no move-to-target, and an item tapped without its loading state.
TEST_F(LevelListTest, TapsWithBrokenReferencesAreReportedByName) {
  RunFrames(1);
  engine::GameObject& third = Item(3);
  third.GetComponent<UIButtonLoadScene>()->scrollRectObject = menu;
  engine::LogCapture log;
  ClickAndRun(third);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "UIButtonLoadScene on '03 Forest': scrollRectObject 'State' "
                           "carries no UIScrollMoveToTarget"));
  third.GetComponent<UIButtonLoadScene>()->scrollRectObject = scroll;
  third.GetComponent<UIButtonLoadScene>()->loadingState = nullptr;
  move->targetObject = &third;
  move->hasReachedTarget = true;
  ClickAndRun(third);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIButtonLoadScene on '03 Forest' has no loadingState"));
  EXPECT_EQ(state(), menu);
}

}  // namespace
}  // namespace kestrune::testing
