/*
 * Plays a scripted two-finger recording against the loaded demo scene and checks lit discs, finger
 * markers, live handle ids and click counts at chosen moments; a second test compares the
 * registered input systems with the frame order. The scripted device is put in place before the
 * scene loads. Each RunFrames call goes on from where the one before stopped, so the checks fall
 * after 16, 32 and 45 frames in total.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scenes/scene_file.h"
#include "engine/input/scripted_input_device.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "framework/system/frame_order.h"
#include "framework/system/system_registry.h"
#include "demo/input_highlight_demo.h"
#include "input/handles/input_manager.h"
#include "input/input_systems.h"
#include "tests/input/input_test_fixture.h"

namespace kestrune {
namespace {

class InputDemoScene : public testing::GameFixture {
 protected:
  InputDemoScene() : GameFixture(testing::InputTestTypes()) {}
  void SetUp() override {
    GameFixture::SetUp();
    engine::Device::info().screenWidth = 1280;
    engine::Device::info().screenHeight = 720;
    engine::Input::SetDevice(engine::ScriptedInputDevice::Load(KESTRUNE_ASSET_DIR "/input/two_fingers.json"));
  }
  void TearDown() override {
    // SetDevice is static and outlives the fixture, so a device without entries replaces the
    // recording; otherwise the fingers could reach into the next test.
    engine::Input::SetDevice(std::make_unique<engine::ScriptedInputDevice>(true, false, std::vector<engine::ScriptedInputDevice::Entry>{}));
    GameFixture::TearDown();
  }
  // Looks at root objects only, so a nested object is not found by its name. A missing name
  // throws, which lets callers bind the result to a reference without a null check.
  static engine::GameObject& Find(engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.roots())
      if (root->name() == name) return *root;
    throw std::runtime_error("no " + name);
  }
  // Compares by exact equality with the object's own pressedColor, so a colour part of the way
  // there counts as unlit. The object needs both components.
  static bool Lit(engine::GameObject& o) {
    const auto& highlight = *o.GetComponent<InputHighlightDemo>();
    return o.GetComponent<engine::SpriteRenderer>()->color == highlight.pressedColor;
  }
};

TEST_F(InputDemoScene, TwoScriptedFingersLightTheDiscsTheyPressAndDragOnto) {
  // Opened before the load, so that errors logged while the scene loads count in the last check as
  // well.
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
  // The remaining finger keeps id 1 after finger 0 is gone; ids are not renumbered.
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

// The block's list is what RegisterInputSystems registers, and the frame runs it in that order.
TEST(InputSystems, TheInputBlockIsRegisteredAndStandsInFrameOrder) {
  SystemRegistry registry;
  RegisterInputSystems(registry);
  const FrameOrderGroup& update = *FindFrameOrderGroup("UpdateSystems");
  auto last = update.entries.begin();
  for (const std::string& name : InputBlockSystemNames()) {
    EXPECT_TRUE(registry.Has(name)) << name;
    // The search starts at the previous name's place, so a name standing earlier in the group is
    // not found. With entries X, A, Y, B the names A, B pass, while B, A fail at A; other systems
    // may stand in between.
    const auto at = std::find(last, update.entries.end(), name);
    EXPECT_NE(at, update.entries.end()) << name << " is not in UpdateSystems after the one before it";
    // After a miss the last good place is kept; moving on to the end would make every later name
    // fail too.
    if (at != update.entries.end()) last = at;
  }
  // These two are checked for registration alone, not for a place in UpdateSystems.
  for (const char* name : {"ReactiveInputEventCollectionCleanupSystem", "BeforeSceneRestore_ResetInput"})
    EXPECT_TRUE(registry.Has(name)) << name;
}

}  // namespace
}  // namespace kestrune
