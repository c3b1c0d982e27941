#include <gtest/gtest.h>

#include "characters/entity/character.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_walk_run.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "framework/system/component_fsm.h"
#include "input/intents/intent_receiver.h"
#include "tests/characters/characters_test_types.h"

namespace kestrune {
namespace {

class CrowdScene : public testing::GameFixture {
 protected:
  CrowdScene() : GameFixture(testing::CharactersTestTypes()) {}
  void SetUp() override {
    GameFixture::SetUp();
    engine::Device::info().screenWidth = 1280;
    engine::Device::info().screenHeight = 720;
  }
  static std::vector<Character*> Characters() {
    std::vector<Character*> out;
    auto& list = AllInstances<Character>::list().objects;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
  }
};

TEST_F(CrowdScene, FiftyKidsStartOutsideTheViewAndWalkIntoIt) {
  engine::LogCapture log;
  engine::SceneFile::Load("scenes/crowd.json");
  RunFrames(3);
  ASSERT_EQ(Characters().size(), 50u);
  const auto inView = [](const Character* c) {
    const glm::vec2 p = c->visiblePosition();
    return std::abs(p.x) < 7.1f && std::abs(p.y) < 4.0f;
  };
  for (const Character* c : Characters()) EXPECT_FALSE(inView(c));
  RunFrames(1800);
  int standing = 0;
  for (const Character* c : Characters()) {
    EXPECT_TRUE(inView(c));
    standing += dynamic_cast<CharacterStateIdle*>(c->animationFsm->currentState()) ? 1 : 0;
    // Each sprite stays by its own body: root motion moves the kid, not the group it is in.
    EXPECT_LT(glm::length(c->visiblePosition() - c->physicsPosition()), 0.55f);
  }
  // The crowd comes to rest: a kid that others keep from its place gives it up and stands.
  EXPECT_EQ(standing, 50);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace kestrune
