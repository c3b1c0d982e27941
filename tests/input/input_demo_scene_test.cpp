#include <gtest/gtest.h>

#include "engine/core/scene_file.h"
#include "engine/input/scripted_input_device.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "framework/system/system_registry.h"
#include "demo/input_highlight_demo.h"
#include "input/input_manager.h"
#include "tests/framework/running_game.h"

namespace kestrune {
namespace {

class InputDemoScene : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    testing::RegisterGameTypesOnce();
    engine::Device::info().screenWidth = 1280;
    engine::Device::info().screenHeight = 720;
    engine::Input::SetDevice(engine::ScriptedInputDevice::Load(KESTRUNE_ASSET_DIR "/input/two_fingers.json"));
  }
  void TearDown() override {
    engine::Input::SetDevice(std::make_unique<engine::ScriptedInputDevice>(true, false, std::vector<engine::ScriptedInputDevice::Entry>{}));
    EngineFixture::TearDown();
  }
  static engine::GameObject& Find(engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.roots())
      if (root->name() == name) return *root;
    throw std::runtime_error("no " + name);
  }
  static bool Lit(engine::GameObject& o) {
    const auto& highlight = *o.GetComponent<InputHighlightDemo>();
    return o.GetComponent<engine::SpriteRenderer>()->color == highlight.pressedColor;
  }
};

TEST_F(InputDemoScene, TwoScriptedFingersLightTheDiscsTheyPressAndDragOnto) {
  engine::LogCapture log;
  engine::Scene& demo = engine::SceneFile::Load("scenes/input_demo.json");
  engine::GameObject& left = Find(demo, "Left");
  engine::GameObject& middle = Find(demo, "Middle");
  engine::GameObject& right = Find(demo, "Right");
  auto& manager = *Find(demo, "Input").GetComponent<InputManager>();
  auto markers = [&] {
    int active = 0;
    for (engine::GameObject* m : Find(demo, "FingerMarkers").children()) active += m->activeSelf() ? 1 : 0;
    return active;
  };

  RunFrames(16);
  EXPECT_EQ(manager.inputHandleIds, (std::vector<int>{0, 1}));
  EXPECT_EQ(markers(), 2);
  EXPECT_TRUE(Lit(left));
  EXPECT_TRUE(Lit(middle));
  EXPECT_FALSE(Lit(right));
  RunFrames(16);  // finger 0 lifted, finger 1 dragged onto the disc whose collider is on a child
  EXPECT_EQ(manager.inputHandleIds, (std::vector<int>{1}));
  EXPECT_EQ(markers(), 1);
  EXPECT_FALSE(Lit(left));
  EXPECT_FALSE(Lit(middle));
  EXPECT_TRUE(Lit(right));
  RunFrames(13);
  EXPECT_TRUE(manager.inputHandleIds.empty());
  EXPECT_EQ(markers(), 0);
  // Clicks come through the pointer interface: the tap on the left disc; the drag clicks nothing.
  EXPECT_EQ(left.GetComponent<InputHighlightDemo>()->clicks, 1);
  EXPECT_EQ(middle.GetComponent<InputHighlightDemo>()->clicks, 0);
  EXPECT_EQ(right.GetComponent<InputHighlightDemo>()->clicks, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(InputSystems, EverySystemOfTheInputBlockAndItsEndIsBuilt) {
  testing::RegisterGameTypesOnce();
  for (const char* name :
       {"SetInputTouchSettings.Sys", "SetInputTouchLayer.Sys", "InputEventCollectionCleanupSystem",
        "InputManagerCreateHandlesSystem", "InputHandleFromDeviceSourceSystem", "InputHandlePrePositionSystem",
        "InputHandleRaycastToPositionSystem", "InputHandleTransformToPositionState.Sys", "InputHandlePositionSystem",
        "InputHandlePrePressStateSystem", "InputHandlePressStateFromDeviceSystem",
        "InputHandlePreparePressStateForDestroySystem", "CancelPressOverUISystem", "InputHandlePressStateSystem",
        "InputHandleRaycastToObjectSystem", "InputHandleTouchSystem", "InputHandleUISystem",
        "InputHandleGeneratePressedEventsSystem", "InputHandleGenerateTouchEventsSystem", "InputHandleEventCollector.Sys",
        "CopyEventsFromHandlesToManagerSystem", "CopyEventsFromHandlesToTargetsSystem",
        "InputManagerSendInterfaceEventsSystem", "InputManagerDestroyHandlesSystem",
        "ReactiveInputEventCollectionCleanupSystem", "BeforeSceneRestore_ResetInput"})
    EXPECT_TRUE(SystemRegistry::Global().Has(name)) << name;
}

}  // namespace
}  // namespace kestrune
