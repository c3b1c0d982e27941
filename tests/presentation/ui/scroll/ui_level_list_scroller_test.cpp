/*
 * Checks the scrolling level list by running frames and reading where the row comes to stand.
 * Build puts together the list, viewport, content row and items; the tests then set the inputs of
 * the scroll components, such as touches, velocity, target or running level, and run more frames.
 * OffCentre is the common measure: 0 means that an item stands in the middle of the view. Build
 * fills the fixture's pointers, so it has to come before Item and OffCentre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item.h"
#include "framework/settings/game_settings_item_int.h"
#include "framework/system/enable_disable_check.h"
#include "presentation/ui/scroll/ui_scroll_content_horizontal_list_padding.h"
#include "presentation/ui/scroll/ui_scroll_indicator.h"
#include "presentation/ui/scroll/ui_scroll_is_dragging.h"
#include "presentation/ui/scroll/ui_scroll_move_to_target.h"
#include "presentation/ui/scroll/ui_scroll_target_from_active_scene.h"
#include "presentation/ui/scroll/ui_scroll_target_from_slots.h"
#include "scenes/flow/unlocked_state.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"
#include "tests/engine/ui/ui_elements.h"
#include "tests/presentation/ui/ui_test_fixture.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::RectTransform;

// A 1000 x 400 screen with the level list: a scroll view at the bottom-left whose viewport is as
// wide as it, a content row (layout group and size fitter, centring padding) and one item per
// level, each with the level's address (levels 1.., scene 2).
class LevelListScrollerTest : public UITest {
 protected:
  // Adds a whole new list to the canvas and points the fixture at it. The two frames at the end
  // let padding, layout and size settle, so a test starts from a laid-out row. Components that a
  // test adds later have not taken part in these frames.
  void Build(int levels, float viewWidth, float itemWidth) {
    engine::Device::info().screenWidth = 1000;
    engine::Device::info().screenHeight = 400;
    list = &Element(*canvas, "List", {0, 0}, {viewWidth, 200});
    list->AddComponent<engine::Image>();
    scroll = &list->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    GameObject& viewportObject = Element(*list, "Viewport", {0, 0}, {viewWidth, 200});
    viewport = viewportObject.GetComponent<RectTransform>();
    GameObject& contentObject = Element(viewportObject, "Content", {0, 0}, {0, 200});
    content = contentObject.GetComponent<RectTransform>();
    group = &contentObject.AddComponent<engine::HorizontalLayoutGroup>();
    group->childAlignment = engine::TextAnchor::MiddleLeft;
    contentObject.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::FitMode::PreferredSize;
    scroll->content = content;
    scroll->viewport = viewport;
    for (int level = 1; level <= levels; ++level) {
      GameObject& item = Element(contentObject, "Item" + std::to_string(level), {0, 0}, {itemWidth, 100});
      item.AddComponent<engine::Image>();
      item.AddComponent<EntryPointAddressComponent>().address = {level, 2};
    }
    list->AddComponent<UIScrollIsDragging>();
    list->AddComponent<UIScrollAutoMovementType>();
    list->AddComponent<UILockVerticalScrollVelocity>();
    list->AddComponent<UIScrollContentHorizontalListPadding>().listObject = &contentObject;
    move = &list->AddComponent<UIScrollMoveToTarget>();
    RunFrames(2);
  }
  // Searches the row by name, so levels count from 1. Hidden items are found as well, which the
  // case with the kept target 5 hidden from 4 on needs. An unknown level throws, so the test fails
  // instead of using a null pointer.
  GameObject& Item(int level) const {
    for (GameObject* item : content->gameObject().children())
      if (item->name() == "Item" + std::to_string(level)) return *item;
    throw std::runtime_error("no such item");
  }
  // How far the item's centre stands right of the viewport's centre.
  float OffCentre(int level) const {
    // Both rectangles are in canvas coordinates, so they can be subtracted. An item from 350 to
    // 450 in a view from 0 to 400 gives 400 - 200 = 200; a negative result means left of the
    // middle.
    const RectTransform::Rect item = Item(level).GetComponent<RectTransform>()->CanvasRect();
    const RectTransform::Rect view = viewport->CanvasRect();
    return (item.min.x + item.size.x / 2) - (view.min.x + view.size.x / 2);
  }
  // The stored progress, through the game's settings.
  void Progress(int value) {
    GameObject& setting = Make("progress");
    setting.AddComponent<GameSettingsItem>().prefsName = "progress";
    setting.AddComponent<GameSettingsItemInt>().defaultValue = value;
    Make("Settings").AddComponent<GameSettings>().progress = &setting;
  }
  // The current game scene of the running level, with the level's address.
  void RunningLevel(int level) {
    GameObject& groupObject = Make("scenes");
    auto& scenes = groupObject.AddComponent<GameSceneGroup>();
    GameObject& sceneObject = Make("Level");
    auto& gameScene = sceneObject.AddComponent<GameScene>();
    gameScene.SetSceneGroup(&scenes);
    sceneObject.AddComponent<EntryPointAddressComponent>().address = {level, 2};
    // Group, current scene and the manager's root together make the path from the manager to the
    // running level's address.
    scenes.scenes.emplace_back(&gameScene);
    scenes.currentScene = &gameScene;
    Make("Managers").AddComponent<GameSceneManager>().SetRootScene(&scenes);
  }

  GameObject* list = nullptr;
  engine::ScrollRect* scroll = nullptr;
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  engine::HorizontalLayoutGroup* group = nullptr;
  UIScrollMoveToTarget* move = nullptr;
};

TEST_F(LevelListScrollerTest, PaddingLetsTheFirstItemStandInTheMiddle) {
  // (1000 - 301) / 2 = 349.5 is cut to 349, so the first item's centre stands at 349 + 150.5 =
  // 499.5, half a unit left of the middle at 500. The tolerance of 0.5 below is just that loss.
  Build(3, 1000, 301);
  EXPECT_EQ(group->padding().left, 349);  // 349.5 toward zero
  EXPECT_EQ(group->padding().right, 349);
  EXPECT_NEAR(OffCentre(1), 0, 0.5f);
  // Widths that make no finite padding give none; huge ones saturate.
  EXPECT_EQ(UIScrollContentHorizontalListPadding::PaddingFor(NAN, 100), 0);
  EXPECT_EQ(UIScrollContentHorizontalListPadding::PaddingFor(INFINITY, 100), 0);
  EXPECT_EQ(UIScrollContentHorizontalListPadding::PaddingFor(1e30f, 0), std::numeric_limits<int>::max());
  // An item wider than the view gives a negative padding: -150.5, again cut toward zero.
  EXPECT_EQ(UIScrollContentHorizontalListPadding::PaddingFor(0, 301), -150);
}

TEST_F(LevelListScrollerTest, WhileDraggedTheTargetIsTheItemNearestTheExtrapolatedCentre) {
  // View 400, items 100, padding 150: item i (from 0) has its centre at 200 + 100 i in the row.
  Build(6, 400, 100);
  auto& slots = list->AddComponent<UIScrollTargetFromSlots>();
  slots.slotContainerObject = &content->gameObject();
  // A finger drags the row 230 to the left and stays: item centres at -30 + 100 i in the view.
  nlohmann::json frames = nlohmann::json::array();
  const std::int64_t first = engine::Clock::frameCount() + 1;
  // The finger's x is 300 - 10 * i, from 300 at i = 0 to 70 at i = 23, which makes the 230.
  for (int i = 0; i <= 23; ++i)
    frames.push_back({{"frame", first + i}, {"touches", {{{"id", 0}, {"position", {300 - 10 * i, 100}}}}}});
  engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson({{"frames", frames}}, "test"));
  RunFrames(30);
  ASSERT_TRUE(scroll->isDragging());
  ASSERT_FLOAT_EQ(content->anchoredPosition.x, -230);

  // The centres stand at -30, 70, 170, 270, 370 and 470, the view's middle at 200. At rest Item3
  // (170) is nearest. Velocity times extrapolation, limited to maxOffset either way, is added to
  // the centres first: +100 brings Item2 to 170, +500 leaves Item1 nearest at 470, -100 brings
  // Item4 to 170, and 500 * 0.1 = 50 puts Item3 at 220.
  const struct {
    glm::vec2 velocity;
    float extrapolation, maxOffset;
    const char* target;
  } cases[] = {
      {{0, 0}, 1, 100, "Item3"},
      // 500 ahead is shortened to 100: the item 100 behind the centre comes to it.
      {{500, 0}, 1, 100, "Item2"},
      {{500, 0}, 1, 1000, "Item1"},
      {{-500, 0}, 1, 100, "Item4"},
      {{500, 0}, 0.1f, 100, "Item3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    slots.extrapolation = c.extrapolation;
    slots.maxExtrapolationOffset = c.maxOffset;
    scroll->SetVelocity(c.velocity);
    RunFrames(1);
    ASSERT_NE(move->targetObject.get(), nullptr);
    EXPECT_EQ(move->targetObject->name(), c.target);
  }
}

TEST_F(LevelListScrollerTest, OpeningTheListAimsAtTheRunningLevelOrTheProgressAndJumps) {
  // The running level wins over the progress (3 against 6). A progress of 6, the last of the six
  // levels, keeps the previous target, or takes the first item where there is none. If the chosen
  // item is hidden, the last shown one takes its place: with level 5 running and items hidden from
  // 3 on, that is item 2.
  const struct {
    const char* name;
    int runningLevel;  // 0: none
    int progress;
    int previousTarget;  // 0: none
    int expected;
    int hiddenFrom = 0;  // items of this level and later are hidden (locked); 0: none
  } cases[] = {
      {"level 3 is running", 3, 6, 0, 3},
      {"no level running: the progress", 0, 4, 0, 4},
      {"the last level reached keeps the previous target", 0, 6, 2, 2},
      {"the last level reached at the first opening: the first item", 0, 6, 0, 1},
      {"a progress of no level: the first item", 0, 9, 0, 1},
      {"the running level locked again: the last item shown", 5, 2, 0, 2, 3},
      {"the kept target locked again: the last item shown", 0, 6, 5, 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // googletest has already called SetUp for the test and calls TearDown after it, so the pair in
    // this order gives each case a fresh scene and leaves the calls balanced.
    TearDown();
    SetUp();
    Progress(c.progress);
    if (c.runningLevel > 0) RunningLevel(c.runningLevel);
    Build(6, 400, 100);
    for (int level = c.hiddenFrom; c.hiddenFrom > 0 && level <= 6; ++level) Item(level).SetActive(false);
    // Added after Build, so the frames run there cannot use up the opening that this case is
    // about.
    list->AddComponent<UIScrollTargetFromActiveScene>();
    auto& check = list->AddComponent<EnableDisableCheck>();
    move->targetObject = c.previousTarget > 0 ? &Item(c.previousTarget) : nullptr;
    move->requireReset = false;
    check.wasEnabled = true;  // as the enable reaction sets it
    RunFrames(1);
    ASSERT_NE(move->targetObject.get(), nullptr);
    EXPECT_EQ(move->targetObject.get(), &Item(c.expected));
    EXPECT_TRUE(move->hasReachedTarget);
    EXPECT_FALSE(move->requireReset);
    EXPECT_NEAR(OffCentre(c.expected), 0, 0.5f);
  }
}

TEST_F(LevelListScrollerTest, ATappedTargetIsReachedWithinTheDistanceAndSettlesAtAnyFrameTime) {
  for (const double frame : {1.0 / 60, 0.1, 0.25}) {
    SCOPED_TRACE(frame);
    TearDown();
    SetUp();
    Build(6, 400, 100);
    // Starts from rest on the first item. The jump also clears requireReset, so the next target is
    // approached by the spring.
    move->targetObject = &Item(1);
    move->requireReset = true;
    RunFrames(1);  // a jump
    ASSERT_NEAR(OffCentre(1), 0, 0.5f);
    move->targetObject = &Item(5);  // 400 to the right
    bool reached = false;
    float worst = 0;  // the farthest past the goal
    for (int i = 0; i < static_cast<int>(4 / frame); ++i) {
      RunFrames(1, frame);
      const float off = OffCentre(5);
      // The distance falls from 400 toward 0 and turns negative once the item has passed the
      // middle; starting from 0, worst keeps just the overshoot.
      worst = std::min(worst, off);
      // The flag is still set from the jump onto item 1. Were it not cleared for the new target,
      // the first frame would count as reached some 400 away and fail the distance check.
      if (move->hasReachedTarget && !reached) {
        reached = true;
        EXPECT_LT(std::fabs(off), move->reachTargetDistance);
      }
      EXPECT_LE(off, 400.5f) << "the list moves away from the target";
    }
    EXPECT_TRUE(reached);
    EXPECT_GT(worst, -1) << "the list overshoots";
    EXPECT_NEAR(OffCentre(5), 0, 1);
    EXPECT_LT(std::fabs(scroll->velocity().x), 5);
  }
}

TEST_F(LevelListScrollerTest, ATargetOutsideTheListIsReportedAndNothingMoves) {
  Build(3, 400, 100);
  move->targetObject = &Item(2);
  move->requireReset = true;  // at rest on it
  RunFrames(3);
  GameObject& stranger = Make("Stranger");
  // With a RectTransform the stranger is refused for its parent, not for a missing component.
  stranger.AddComponent<RectTransform>();
  move->targetObject = &stranger;
  move->requireReset = true;
  const glm::vec2 before = content->anchoredPosition;
  const bool reached = move->hasReachedTarget;
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stranger is not child of List"));
  EXPECT_EQ(content->anchoredPosition, before);
  // The request stays open: a target that cannot be reached does not use it up.
  EXPECT_TRUE(move->requireReset);
  EXPECT_EQ(move->hasReachedTarget, reached);
}

TEST_F(LevelListScrollerTest, PageDotsGrowWhereTheListStandsAmongTheUnlockedLevels) {
  Build(6, 400, 100);
  GameObject& dots = Make("Dots");
  dots.AddComponent<RectTransform>();
  dots.AddComponent<UIScrollIndicatorContainer>().scrollRectObject = list;
  std::vector<UIScrollIndicatorState*> states;
  std::vector<GameObject*> graphics;
  for (int i = 0; i < 6; ++i) {
    GameObject& dot = GameObject::Create("Dot" + std::to_string(i), dots);
    dot.AddComponent<UnlockedState>().isUnlocked = i < 5;
    states.push_back(&dot.AddComponent<UIScrollIndicatorState>());
    GameObject& graphic = GameObject::Create("Graphic", dot);
    graphic.AddComponent<UIScrollIndicatorStateToScale>().indicatorObject = &dot;
    graphics.push_back(&graphic);
  }
  // Five of the six dots are unlocked, so the position is spread over 5 - 1 = 4 steps: 0.5 * 4 = 2
  // selects dot 2, 0.375 * 4 = 1.5 shares the selection between dots 1 and 2, and 1 selects dot 4,
  // leaving the locked dot 5 at 0.
  const struct {
    float position;
    std::vector<float> selection;
  } cases[] = {
      {0.5f, {0, 0, 1, 0, 0, 0}},
      {0.375f, {0, 0.5f, 0.5f, 0, 0, 0}},
      {1, {0, 0, 0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    scroll->SetHorizontalNormalizedPosition(c.position);
    RunFrames(1);
    ASSERT_NEAR(scroll->horizontalNormalizedPosition(), c.position, 1e-4f);
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(states[i]->selectionLerp, c.selection[i], 1e-3f) << i;
      EXPECT_NEAR(graphics[i]->transform().localScale().x, 1 + c.selection[i], 1e-3f) << i;
    }
  }
}

}  // namespace
}  // namespace kestrune::testing
