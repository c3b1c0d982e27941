#include <gtest/gtest.h>

#include "characters/character.h"
#include "characters/direct_character_control.h"
#include "engine/core/scene_file.h"
#include "engine/input/input_device.h"
#include "engine/input/scripted_input_device.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "tests/characters/characters_test_types.h"

namespace kestrune {
namespace {

using Entry = engine::ScriptedInputDevice::Entry;

// The playground at 1280 x 720: the camera shows 8 units of height, 90 pixels per unit, centred.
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

}  // namespace
}  // namespace kestrune
