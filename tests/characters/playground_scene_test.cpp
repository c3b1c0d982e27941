#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "animation_sound/sound/saturated_sound_player.h"
#include "animation_sound/sound/sound_definition_player.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "characters/entity/character.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_manager.h"
#include "characters/entity/character_manager.h"
#include "characters/movement/character_movement_settings.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "engine/physics/circle_collider_2d.h"
#include "characters/movement/direct_character_control.h"
#include "characters/movement/step_sequence_collection.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/system/component_fsm.h"
#include "presentation/camera/camera_group.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/input/input_device.h"
#include "engine/input/scripted_input_device.h"
#include "engine/loop/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "tests/characters/characters_test_types.h"

namespace kestrune {
namespace {

using Entry = engine::ScriptedInputDevice::Entry;

// The playground at 1280 x 720: the camera looks down at the ground from 45 degrees, centred on the
// origin; it shows 8 units of height, 90 pixels per unit, and the ground's y foreshortened.
class PlaygroundScene : public testing::GameFixture {
 protected:
  PlaygroundScene() : GameFixture(testing::CharactersTestTypes()) {}
  void SetUp() override {
    GameFixture::SetUp();
    engine::Device::info().screenWidth = 1280;
    engine::Device::info().screenHeight = 720;
  }
  void TearDown() override {
    engine::Input::SetDevice(std::make_unique<engine::ScriptedInputDevice>(true, false, std::vector<Entry>{}));
    GameFixture::TearDown();
  }
  // A tap held for four frames at a world point.
  static void Tap(std::vector<Entry>& script, std::int64_t frame, glm::vec2 world) {
    Entry press;
    press.frame = frame;
    press.touches.push_back({0, {640 + 90 * world.x, 360 + 90 * 0.70710677f * world.y}});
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

// The camera looks down at the ground from 45 degrees, so a kid lower on the screen is nearer to
// it and drawn over one above it (the draw list draws far first); each picture faces the camera.
TEST_F(PlaygroundScene, KidsLowerOnTheScreenAreNearerTheCamera) {
  engine::SceneFile::Load("scenes/playground.json");
  RunFrames(10);
  const engine::GameObject& cameraObject = FirstInstance<CameraGroup>::Object()->firstCameraObject.ref();
  const engine::Camera& camera = *cameraObject.GetComponent<engine::Camera>();
  std::vector<glm::vec3> screen;  // x, y and the distance in front of the camera
  for (Character* c : Characters()) {
    screen.push_back(camera.WorldToScreenPoint(c->transform().position()));
    EXPECT_EQ(c->transform().rotation(), cameraObject.transform().rotation());
  }
  ASSERT_EQ(screen.size(), 7u);
  for (const glm::vec3& a : screen)
    for (const glm::vec3& b : screen)
      if (a.y < b.y - 1) {
        EXPECT_LT(a.z, b.z);
      }
  // The ground's y is seen foreshortened: the kid at (-1, 2) is 2 x 90 x 0.70710677 px above the centre.
  const glm::vec3 kid1 = camera.WorldToScreenPoint({-1, 2, 0});
  EXPECT_NEAR(kid1.x, 640 - 90, 0.5f);
  EXPECT_NEAR(kid1.y, 360 + 180 * 0.70710677f, 0.5f);
}

// The playground's walls stop the kids' bodies where every picture of the kid sheet, standing up
// to a shortest walk off its body and facing the tilted camera, still shows whole. The extent
// comes from the sheet, so a sheet with larger cells shows here which walls to move.
TEST_F(PlaygroundScene, WallsKeepEveryKidPictureWhollyOnScreen) {
  engine::Scene& scene = engine::SceneFile::Load("scenes/playground.json");
  RunFrames(10);
  const engine::GameObject& cameraObject = FirstInstance<CameraGroup>::Object()->firstCameraObject.ref();
  const engine::Camera& camera = *cameraObject.GetComponent<engine::Camera>();

  glm::vec4 extent(0.0f);  // min x, min y, max x, max y about the pivot, over every sprite
  std::ifstream file(std::filesystem::path(KESTRUNE_ASSET_DIR) / "sprites/kid.sheet.json");
  const nlohmann::json sheet = nlohmann::json::parse(file);
  ASSERT_FALSE(sheet["sprites"].empty());
  for (const nlohmann::json& entry : sheet["sprites"]) {
    const glm::vec4 b =
        engine::Sprite::LoadAsset("sprites/kid.sheet.json:" + entry["name"].get<std::string>())->localBounds();
    extent = {std::min(extent.x, b.x), std::min(extent.y, b.y), std::max(extent.z, b.z), std::max(extent.w, b.w)};
  }
  const float slack = StepSequenceCollectionUtils::GetMinMoveDist(
      *FirstInstance<CharacterManager>::Object()->defaultMovementSettings->steps);
  float radius = 0;
  for (Character* c : Characters())
    radius = std::max(radius, c->bodyState().physicsObject->effectorTriggerPhysicsObj->radius.get());

  // The inner edges of the walls, less the body's radius: where the bodies' centres end.
  glm::vec2 lo(-1e9f), hi(1e9f);
  const engine::GameObject* ground = nullptr;
  for (engine::GameObject* root : scene.roots())
    if (root->name() == "Ground") ground = root;
  ASSERT_NE(ground, nullptr);
  ASSERT_EQ(ground->childCount(), 4);
  for (int i = 0; i < ground->childCount(); ++i) {
    const engine::GameObject* wall = &ground->GetChild(i);
    const glm::vec2 centre(wall->transform().position());
    const glm::vec2 half = wall->GetComponent<engine::BoxCollider2D>()->size.get() * 0.5f;
    if (half.x > half.y) {
      (centre.y > 0 ? hi.y : lo.y) = centre.y + (centre.y > 0 ? -half.y - radius : half.y + radius);
    } else {
      (centre.x > 0 ? hi.x : lo.x) = centre.x + (centre.x > 0 ? -half.x - radius : half.x + radius);
    }
  }
  const glm::vec3 right = cameraObject.transform().right(), up = cameraObject.transform().up();
  for (const glm::vec2 body : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
    for (const glm::vec2 off : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)}) {
      const glm::vec3 feet(body + slack * off, 0);
      for (const glm::vec2 corner : {glm::vec2(extent.x, extent.y), glm::vec2(extent.z, extent.w)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(feet + right * corner.x + up * corner.y);
        SCOPED_TRACE(::testing::Message() << "body " << body.x << ", " << body.y);
        EXPECT_GE(screen.x, 0);
        EXPECT_LE(screen.x, 1280);
        EXPECT_GE(screen.y, 0);
        EXPECT_LE(screen.y, 720);
      }
    }
  }
}

// The scripted run of scripts/test: taps into the four corners, then one in the middle. Every kid
// follows each tap, and stands wholly on screen with the steps quiet before the next tap and
// within 10 s of the last one.
TEST_F(PlaygroundScene, AfterTapsIntoTheCornersEveryKidStandsWhollyOnScreen) {
  engine::Input::SetDevice(engine::ScriptedInputDevice::Load(
      (std::filesystem::path(KESTRUNE_ASSET_DIR) / "input/playground_corners.json").string()));
  engine::LogCapture log;
  engine::SceneFile::Load("scenes/playground.json");
  const auto* steps = FirstInstance<SaturatedSoundPlayer>::Object();
  ASSERT_NE(steps, nullptr);
  // A tap every 720 frames from frame 60 into the four corners, then one in the middle; the
  // corners are checked just before the next tap, the middle 10 s after it.
  for (int tap = 0; tap < 5; ++tap) {
    while (engine::Clock::frameCount() < 60 + 720 * tap + (tap < 4 ? 719 : 600)) RunFrames(1);
    ASSERT_EQ(Characters().size(), 7u);
    for (Character* c : Characters()) {
      SCOPED_TRACE(::testing::Message() << "tap " << tap << ", kid at " << c->visiblePosition().x << ", "
                                        << c->visiblePosition().y);
      EXPECT_TRUE(WhollyOnScreen(*c));
      EXPECT_NE(dynamic_cast<CharacterStateIdle*>(c->animationFsm->currentState()), nullptr);
      EXPECT_TRUE(c->stateManager->isIdle);
    }
    const SoundDefinitionPlayer* stepSounds = steps->sound->playerInstance.get();
    EXPECT_TRUE(!stepSounds || stepSounds->currentPlayCount == 0);
  }
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace kestrune
