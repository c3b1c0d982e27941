#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "characters/states/character_state_idle.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/input/scripted_input_device.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "logic/conditions/conditions_systems.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/scene_finished_state.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

// The tap-count scene of tests/data: each kid laid down by a tap counts once, and three taps
// make the scene ask to finish.
class TapCountScene : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    testing::RegisterTypesOnce({&RegisterConditionsSystems, &RegisterConditionsComponents});
    SchemesFixture::SetUp();
    UseKidAnimations();
    engine::Device::info().screenWidth = 1280;
    engine::Device::info().screenHeight = 720;
  }
  void TearDown() override {
    engine::Input::SetDevice(std::make_unique<engine::ScriptedInputDevice>(true, false, std::vector<engine::ScriptedInputDevice::Entry>{}));
    SchemesFixture::TearDown();
  }
  // The scene file lives with the test data; the kids' content stays in the assets.
  engine::Scene& LoadScene() {
    engine::Resources::SetRoot(KESTRUNE_TEST_DATA_DIR);
    engine::Scene& loaded = engine::SceneFile::Load("scenes/tap_count.json", true);
    engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
    return loaded;
  }
  static engine::GameObject& Find(engine::Scene& s, const std::string& name) {
    for (const auto& root : s.roots())
      if (root->name() == name) return *root;
    throw std::runtime_error("no " + name);
  }
  // 72 screen pixels a world unit, the world origin at the screen's centre.
  static std::string At(glm::vec2 p) { return fmt::format("[{}, {}]", 640 + 72 * p.x, 360 + 72 * p.y); }
  // One finger tapping each point in turn: down for 4 frames, up for 4.
  static void TapScript(int firstFrame, const std::vector<glm::vec2>& points) {
    nlohmann::json frames = nlohmann::json::array();
    int frame = firstFrame;
    for (glm::vec2 p : points) {
      frames.push_back(nlohmann::json::parse(fmt::format(R"({{"frame": {}, "touches": [{{"id": 0, "position": {}}}]}})", frame, At(p))));
      frames.push_back(nlohmann::json::parse(fmt::format(R"({{"frame": {}, "touches": []}})", frame + 4)));
      frame += 8;
    }
    nlohmann::json script = {{"touchSupported", true}, {"mousePresent", false}, {"frames", frames}};
    engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson(script, "taps"));
  }
};

TEST_F(TapCountScene, ThreeKidsLaidDownFinishTheScene) {
  engine::LogCapture log;
  engine::Scene& tapCount = LoadScene();
  const std::vector<glm::vec2> kids = {{-3, 0}, {0, 0}, {3, 0}};
  for (glm::vec2 p : kids) Spawn(p).animationFsm->SetStateByType<CharacterStateIdle>();  // as spawning does
  // The first kid twice: a kid already lying down counts no more.
  TapScript(60, {kids[0], kids[0], kids[1]});
  RunFrames(60 + 3 * 8);
  const auto& counter = *Find(tapCount, "LieDown").GetComponent<IntValue>();
  const auto& finished = *Find(tapCount, "TapCount").GetComponent<SceneFinishedState>();
  EXPECT_EQ(counter.value, 2);
  EXPECT_FALSE(Find(tapCount, "EnoughTaps").GetComponent<BoolValue>()->isTrue);
  EXPECT_FALSE(finished.waitingForFinish);

  TapScript(60 + 3 * 8 + 2, {kids[2]});
  RunFrames(10);
  EXPECT_EQ(counter.value, 3);
  EXPECT_TRUE(Find(tapCount, "EnoughTaps").GetComponent<BoolValue>()->isTrue);
  EXPECT_TRUE(finished.waitingForFinish);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
}

}  // namespace
}  // namespace kestrune
