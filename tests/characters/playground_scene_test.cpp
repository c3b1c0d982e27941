#include <gtest/gtest.h>

#include <filesystem>

#include "animation_sound/saturated_sound_player.h"
#include "animation_sound/sound_definition_player.h"
#include "animation_sound/sprite_animation_rendering.h"
#include "characters/character.h"
#include "characters/character_state_idle.h"
#include "characters/character_state_manager.h"
#include "characters/direct_character_control.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/system/component_fsm.h"
#include "presentation/camera_group.h"
#include "engine/core/scene_file.h"
#include "engine/input/input_device.h"
#include "engine/input/scripted_input_device.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "tests/framework/running_game.h"

namespace kestrune {
namespace {

using Entry = engine::ScriptedInputDevice::Entry;

// The playground at 1280 x 720: the camera shows 8 units of height, 90 pixels per unit, centred.
class PlaygroundScene : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    testing::RegisterGameTypesOnce();
    engine::Device::info().screenWidth = 1280;
    engine::Device::info().screenHeight = 720;
  }
  void TearDown() override {
    engine::Input::SetDevice(std::make_unique<engine::ScriptedInputDevice>(true, false, std::vector<Entry>{}));
    EngineFixture::TearDown();
  }
  // A tap held for four frames at a world point.
  static void Tap(std::vector<Entry>& script, std::int64_t frame, glm::vec2 world) {
    Entry press;
    press.frame = frame;
    press.touches.push_back({0, {640 + 90 * world.x, 360 + 90 * world.y}});
    Entry release;
    release.frame = frame + 4;
    script.push_back(press);
    script.push_back(release);
  }
  std::vector<Character*> Characters() {
    std::vector<Character*> out;
    for (int i = 0; i < AllInstances<Character>::list().objects.Count(); ++i)
      out.push_back(AllInstances<Character>::list().objects[i]);
    return out;
  }
};

TEST_F(PlaygroundScene, EveryKidWalksOrRunsToTheTappedPoint) {
  std::vector<Entry> script;
  Tap(script, 30, {4, -2});
  engine::Input::SetDevice(std::make_unique<engine::ScriptedInputDevice>(true, false, script));
  engine::LogCapture log;
  engine::SceneFile::Load("scenes/playground.json");
  RunFrames(20);
  ASSERT_EQ(Characters().size(), 7u);
  for (Character* c : Characters()) EXPECT_GT(glm::length(c->physicsPosition() - glm::vec2(4, -2)), 1.5f);
  RunFrames(320);
  for (Character* c : Characters()) {
    EXPECT_LT(glm::length(c->physicsPosition() - glm::vec2(4, -2)), 1.6f);
    EXPECT_LT(glm::length(c->visiblePosition() - glm::vec2(4, -2)), 1.6f);
  }
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(PlaygroundScene, RequireClickOnEmptyIgnoresPressesOverAnyObject) {
  std::vector<Entry> script;
  Tap(script, 30, {-3, 1.5f});  // on the first kid
  Tap(script, 120, {0, 0});
  engine::Input::SetDevice(std::make_unique<engine::ScriptedInputDevice>(true, false, script));
  engine::SceneFile::Load("scenes/playground.json");
  for (int i = 0; i < AllInstances<DirectCharacterControl>::list().objects.Count(); ++i)
    AllInstances<DirectCharacterControl>::list().objects[i]->requireClickOnEmpty = true;
  RunFrames(20);
  std::vector<glm::vec2> starts;
  for (Character* c : Characters()) starts.push_back(c->physicsPosition());
  RunFrames(90);
  for (std::size_t i = 0; i < starts.size(); ++i) {  // each held where it stood
    SCOPED_TRACE(i);
    EXPECT_LT(glm::length(Characters()[i]->physicsPosition() - starts[i]), 0.05f);
  }
  RunFrames(200);
  for (Character* c : Characters()) EXPECT_LT(glm::length(c->physicsPosition()), 1.6f);
}

// Whether every sprite the kid shows lies wholly within the 1280 x 720 screen of the first camera.
bool WhollyOnScreen(const Character& c) {
  const engine::Camera* camera = FirstInstance<CameraGroup>::Object()->firstCameraObject->GetComponent<engine::Camera>();
  if (!camera) return false;
  for (const auto& handle : c.animationPlayerRendering->renderers) {
    const engine::SpriteRenderer* renderer = handle.get();
    if (!renderer || !renderer->HasGeometry()) continue;
    const engine::Bounds b = renderer->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y, (corner & 4) ? b.max.z : b.min.z);
      const glm::vec3 screen = camera->WorldToScreenPoint(p);
      if (screen.x < -0.5f || screen.x > 1280.5f || screen.y < -0.5f || screen.y > 720.5f) return false;
    }
  }
  return true;
}

// The scripted run of scripts/test: taps into the four corners, then one in the middle. Every kid
// follows each tap; within 10 s of the last one each stands wholly on screen and the steps are quiet.
TEST_F(PlaygroundScene, AfterTapsIntoTheCornersEveryKidStandsWhollyOnScreen) {
  engine::Input::SetDevice(engine::ScriptedInputDevice::Load(
      (std::filesystem::path(KESTRUNE_ASSET_DIR) / "input/playground_corners.json").string()));
  engine::LogCapture log;
  engine::SceneFile::Load("scenes/playground.json");
  const auto* steps = FirstInstance<SaturatedSoundPlayer>::Object();
  ASSERT_NE(steps, nullptr);
  for (int corner = 0; corner < 4; ++corner) {
    RunFrames(corner == 0 ? 350 : 300);  // 290 frames after the tap
    for (Character* c : Characters()) {
      SCOPED_TRACE(::testing::Message() << "corner " << corner << ", kid at " << c->visiblePosition().x << ", "
                                        << c->visiblePosition().y);
      EXPECT_TRUE(WhollyOnScreen(*c));
    }
  }
  RunFrames(4 + 600);  // the middle tap and 10 s
  ASSERT_EQ(Characters().size(), 7u);
  for (Character* c : Characters()) {
    SCOPED_TRACE(::testing::Message() << "kid at " << c->visiblePosition().x << ", " << c->visiblePosition().y);
    EXPECT_TRUE(WhollyOnScreen(*c));
    EXPECT_NE(dynamic_cast<CharacterStateIdle*>(c->animationFsm->currentState()), nullptr);
    EXPECT_TRUE(c->stateManager->isIdle);
  }
  const SoundDefinitionPlayer* stepSounds = steps->sound->playerInstance.get();
  EXPECT_TRUE(!stepSounds || stepSounds->currentPlayCount == 0);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace kestrune
