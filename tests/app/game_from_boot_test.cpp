#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_registration.h"
#include "characters/entity/character.h"
#include "engine/core/asset_prefetch.h"
#include "engine/core/build_list.h"
#include "engine/core/scene.h"
#include "engine/input/input_device.h"
#include "engine/input/scripted_input_device.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "engine/platform/jobs.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "framework/ui_states/object_fsm.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/input/fluid_line_input.h"
#include "lines/simulation/line_simulation.h"
#include "physics/particle_vortex.h"
#include "physics/trigger_collider_owner_change_counter.h"
#include "presentation/camera/game_camera_manager.h"
#include "scenes/flow/startup_state.h"
#include "scenes/restore/auto_reset.h"
#include "scenes/values/int_value.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using namespace engine;

// The whole game from build index 0, as the headless mode runs it.
class GameFromBoot : public testing::GameFixture {
 protected:
  GameFromBoot() : GameFixture({{&RegisterGameTypes, nullptr}}) {}
  void SetUp() override {
    GameFixture::SetUp();
    Preferences::Open(folder.path() / "preferences.json");
    Device::info().screenWidth = 1280;
    Device::info().screenHeight = 720;
    BuildList::Load();
    // As the headless mode runs: loads take the same frames on every machine.
    AssetPrefetch::SetRepeatable(true);
  }
  void TearDown() override {
    AutoResetStaticState::wasAutoResetting = false;
    Input::SetDevice(std::make_unique<ScriptedInputDevice>(true, false, std::vector<ScriptedInputDevice::Entry>{}));
    SceneManager::SetBuildList({});
    GameFixture::TearDown();
    Preferences::Open({});
    AssetPrefetch::SetRepeatable(false);
  }

  // The analytics events recorded from `from` on, "name level" for the level events.
  static std::vector<std::string> Events(std::size_t from) {
    std::vector<std::string> names;
    const auto& lines = Analytics::recorded();
    for (std::size_t i = from; i < lines.size(); ++i) {
      std::string name = lines[i].value("event", "");
      if (lines[i].contains("parameters") && lines[i]["parameters"].contains("level_index"))
        name += " " + lines[i]["parameters"]["level_index"].dump();
      names.push_back(name);
    }
    return names;
  }

  testing::TempFolder folder;
  WorkerLimit oneThread{1};
};

// The stored progress would start the second level; left alone after a tap, the game reloads
// build index 0 at the end of the frame the reset fires in and starts again at the first level.
TEST_F(GameFromBoot, LeftAloneTheGameReloadsAndStartsAgainAtTheFirstLevel) {
  Preferences::store().SetInt("progress", 1);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'"))
      << ::testing::PrintToString(log.Texts(LogLevel::Info)) << ::testing::PrintToString(log.Texts(LogLevel::Error));

  // The game's own reset, with a shorter time than its minute.
  AutoReset* reset = FirstInstance<AutoReset>::Object();
  ASSERT_NE(reset, nullptr);
  ASSERT_NE(FirstInstance<ChangeUIStateWhenAutoResetting>::Object(), nullptr);
  reset->autoResetTime = 2;
  // One tap on the backdrop, away from every button, in the next frames.
  const std::int64_t tap = Clock::frameCount() + 2;
  Input::SetDevice(ScriptedInputDevice::FromJson(
      nlohmann::json::parse(fmt::format(R"({{"frames": [{{"frame": {}, "touches": [{{"id": 0, "position": [640, 500]}}]}},
                                                       {{"frame": {}, "touches": []}}]}})",
                                        tap, tap + 2)),
      "tap"));
  const std::size_t eventsBefore = Analytics::recorded().size();
  log.Clear();
  int frames = 0;
  while (!AutoResetStaticState::wasAutoResetting && frames < 600) {
    RunFrames(1);
    ++frames;
  }
  ASSERT_TRUE(AutoResetStaticState::wasAutoResetting) << "no reset in 10 s";
  // 2 s after the tap's last pressed frame, in frames of 1/60 s: the first frame past 120.
  EXPECT_GE(frames, 2 + 120);
  EXPECT_LE(frames, 2 + 2 + 122);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Auto reset after 2 seconds..."));
  // The check (UpdateSystems 368) comes after this frame's user-interface step (360), and the
  // reload at 432 replaces every scene at the end of the same frame: the loader never leaves the
  // level, so the level sends no end event; the reloaded game starts level 0 afresh.
  EXPECT_EQ(Events(eventsBefore), std::vector<std::string>{});
  ASSERT_EQ(SceneManager::sceneCount(), 1);
  ASSERT_NE(FirstInstance<AutoReset>::Object(), nullptr);
  EXPECT_FLOAT_EQ(FirstInstance<AutoReset>::Object()->autoResetTime, 60) << "the reloaded game's own reset";

  log.Clear();
  RunFrames(240);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_meadow.json'"));
  EXPECT_EQ(Events(eventsBefore), std::vector<std::string>{"level_start 0"});
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// Entering a scene puts the camera rig's pivot back at x = y = 0: the tilted lens behind it must
// still look at the ground's origin, the middle of every scene's backdrop.
TEST_F(GameFromBoot, TheTiltedGameCameraLooksAtTheMiddleOfTheScene) {
  LogCapture log;
  LoadBootScene();
  RunFrames(200);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_meadow.json'"));
  GameCameraManager* rig = FirstInstance<GameCameraManager>::Object();
  ASSERT_NE(rig, nullptr);
  Camera* lens = rig->cam.get();
  ASSERT_NE(lens, nullptr);
  const glm::vec3 middle = lens->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(middle.x, 640, 1);
  EXPECT_NEAR(middle.y, 360, 1);
  // Tilted: the ground's far side lies higher on the screen and closer together.
  const glm::vec3 far = lens->WorldToScreenPoint({0, 4, 0});
  EXPECT_GT(far.y, 360);
  EXPECT_LT(far.y - 360, 4 * (lens->WorldToScreenPoint({4, 0, 0}).x - 640));
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The meadow's dialogue finishes when its row agrees, which needs the kid that turns away, a
// random pick, tapped back; left untapped it still ends, by its 25 s timer and not before.
TEST_F(GameFromBoot, LeftUntappedTheDialogueEndsByItsTimer) {
  LogCapture log;
  LoadBootScene();
  // Skip, 45 frames apart, cuts the five scenes before the dialogue.
  const std::int64_t first = Clock::frameCount() + 150;
  nlohmann::json frames = nlohmann::json::array();
  for (int i = 0; i < 5; ++i) {
    frames.push_back({{"frame", first + 45 * i}, {"touches", {{{"id", 0}, {"position", {1180, 620}}}}}});
    frames.push_back({{"frame", first + 45 * i + 4}, {"touches", nlohmann::json::array()}});
  }
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, "skips"));
  RunFrames(150 + 45 * 4 + 60);
  ASSERT_FALSE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'"));
  RunFrames(20 * 60);
  EXPECT_FALSE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'")) << "the dialogue ended early";
  RunFrames(8 * 60);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'")) << "the dialogue did not end";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The beach's flock: its blanket counts nothing at the start, counts the kids the dragged ball
// leads onto it into its int, and enough of them end the scene long before its 30 s timer. Then the stir scene's vortex turns the bubbles
// about the stirrer: their angular momentum about it grows one way.
TEST_F(GameFromBoot, TheFlockLedOntoTheBlanketEndsItAndTheVortexTurnsTheBubbles) {
  Preferences::store().SetInt("progress", 1);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'"));
  // Skip cuts the five scenes before the flock; then the ball is dragged from its start (-3.5,
  // -1) to below the blanket, its kids gathering just beyond it.
  const std::int64_t first = Clock::frameCount() + 10;
  nlohmann::json frames = nlohmann::json::array();
  for (int i = 0; i < 5; ++i) {
    frames.push_back({{"frame", first + 45 * i}, {"touches", {{{"id", 0}, {"position", {1180, 620}}}}}});
    frames.push_back({{"frame", first + 45 * i + 4}, {"touches", nlohmann::json::array()}});
  }
  const std::int64_t drag = first + 45 * 5 + 120;
  for (int k = 0; k <= 240; k += 4) {
    const double t = k / 240.0;
    frames.push_back({{"frame", drag + k},
                      {"touches", {{{"id", 0}, {"position", {325 + (874 - 325) * t, 296 + (201 - 296) * t}}}}}});
  }
  frames.push_back({{"frame", drag + 244}, {"touches", nlohmann::json::array()}});
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, "flock"));
  RunFrames(static_cast<int>(drag - Clock::frameCount()));
  TriggerColliderOwnerChangeCounter* counter = FirstInstance<TriggerColliderOwnerChangeCounter>::Object();
  ASSERT_NE(counter, nullptr) << "the flock scene is not running";
  // Neither the ball, the push, the walls nor anything else counts before a kid comes.
  EXPECT_EQ(counter->addedCount, 0);
  // The flock's group object, whose spring places it, stays where it was authored, so the kids
  // below it are seen (and tapped) by their bodies rather than carried off to the origin.
  int flockKids = 0;
  for (int i = 0; i < AllInstances<Character>::list().objects.Count(); ++i) {
    const Character& kid = *AllInstances<Character>::list().objects[i];
    const GameObject* group = kid.gameObject().parent();
    if (!group || group->name() != "Flock") continue;
    ++flockKids;
    const glm::vec3 p = kid.transform().position();
    EXPECT_LT(glm::distance(glm::vec2(p), kid.physicsPosition()), 0.5f) << kid.gameObject().name();
  }
  EXPECT_EQ(flockKids, 12);

  int counted = 0;
  int frame = 0;
  while (FirstInstance<ParticleVortex>::Object() == nullptr && frame < 20 * 60) {
    RunFrames(1);
    ++frame;
    if (TriggerColliderOwnerChangeCounter* c = FirstInstance<TriggerColliderOwnerChangeCounter>::Object()) {
      const IntValue* value = c->GetComponent<IntValue>();
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value->value, c->addedCount);
      counted = std::max(counted, c->addedCount);
    }
  }
  EXPECT_GE(counted, 8);
  EXPECT_LE(counted, 12 + 4) << "far more entries than kids";
  ASSERT_NE(FirstInstance<ParticleVortex>::Object(), nullptr) << "the flock did not end";
  EXPECT_LT(frame, 15 * 60) << "ended by its timer, not by the kids on the blanket";

  ParticleVortex* vortex = FirstInstance<ParticleVortex>::Object();
  const auto angularMomentum = [&] {
    const auto* targets = vortex->GetComponent<ParticleSystemTarget>();
    const engine::ParticleSystem* bubbles = targets->targetParticleSystems.at(0)->GetComponent<engine::ParticleSystem>();
    std::vector<engine::Particle> particles(2048);
    const int n = bubbles->GetParticles(particles);
    const glm::vec3 c = vortex->transform().position();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      const glm::vec3 d = particles[static_cast<std::size_t>(i)].position - c;
      const glm::vec3 v = particles[static_cast<std::size_t>(i)].velocity;
      sum += d.x * v.y - d.y * v.x;
    }
    return n > 0 ? sum / n : 0.0;
  };
  RunFrames(60);
  const double early = angularMomentum();
  RunFrames(4 * 60);
  const double later = angularMomentum();
  EXPECT_GT(std::abs(later), 1.0) << "the bubbles do not turn";
  EXPECT_GT(std::abs(later), 2 * std::abs(early));
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}


// The beach's channel network: it loads and runs without an error, and a finger dragged along the
// inlet (world y 0.5, from x -5.5 to -3, left to right) carries the inlet's water to the right,
// far beyond what the pressure waves alone make it do.
TEST_F(GameFromBoot, ADragAlongAChannelPushesItsWaterThatWay) {
  Preferences::store().SetInt("progress", 1);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'"));
  // Skip cuts the seven scenes before the channels.
  const std::int64_t first = Clock::frameCount() + 10;
  nlohmann::json frames = nlohmann::json::array();
  for (int i = 0; i < 7; ++i) {
    frames.push_back({{"frame", first + 45 * i}, {"touches", {{{"id", 0}, {"position", {1180, 620}}}}}});
    frames.push_back({{"frame", first + 45 * i + 4}, {"touches", nlohmann::json::array()}});
  }
  // Screen pixels (y up) of the inlet: x 640 + 90.8 per unit, y 392.
  const std::int64_t drag = first + 45 * 7 + 120;
  for (int k = 0; k <= 40; ++k)
    frames.push_back({{"frame", drag + k}, {"touches", {{{"id", 0}, {"position", {140 + 227 * k / 40.0, 392}}}}}});
  frames.push_back({{"frame", drag + 41}, {"touches", nlohmann::json::array()}});
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, "channels"));
  RunFrames(static_cast<int>(drag - Clock::frameCount()));
  const FluidLineInput* touch = FirstInstance<FluidLineInput>::Object();
  ASSERT_NE(touch, nullptr) << "the channel scene is not running";
  const LineSimulation* network = touch->GetComponent<Fluid1DGroupTarget>()->targetGroup->GetComponent<LineSimulation>();
  ASSERT_EQ(network->lineObjects.size(), 4u) << "the inlet, the two channels round the island and the outlet";
  const Fluid1D& inlet = *network->lineObjects[0]->GetComponent<Fluid1D>();
  ASSERT_GT(inlet.cellCount(), 10);
  const auto meanVelocity = [&] {
    float sum = 0;
    for (glm::vec2 cell : inlet.cell) sum += cell.y;
    return sum / static_cast<float>(inlet.cellCount());
  };
  const float before = meanVelocity();
  bool close = false;
  for (int k = 0; k < 30; ++k) {
    RunFrames(1);
    close = close || (touch->handleIsClose && touch->closeHandleIsPressed);
  }
  const float during = meanVelocity();
  EXPECT_TRUE(close) << "the finger on the inlet never counted as close and pressed";
  EXPECT_GT(during, before + 0.5f) << "before " << before << ", during " << during;
  for (glm::vec2 cell : inlet.cell) ASSERT_TRUE(std::isfinite(cell.x) && std::isfinite(cell.y));
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}
}  // namespace
}  // namespace kestrune
