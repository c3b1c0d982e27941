/*
 * Checks the life of a running game: starting it runs the init systems and creates the systems
 * pool, a GameUpdate component then drives the frame group, and disabling the Game takes
 * everything down again. Probe systems and a sequence append to one global log, so the order of
 * its entries shows the order of work within a frame. Game reads its systems through a static
 * registry pointer, which the fixture must set before a Game is added.
 */
#include <gtest/gtest.h>

#include "engine/loop/sequence.h"
#include "engine/platform/log.h"
#include "framework/system/game.h"
#include "framework/frame_tick/physics_groups.h"
#include "framework/system/systems_pool.h"
#include "framework/system/system_registration.h"
#include "framework/system/update_system.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

// Shared by the probes and the sequence; SetUp clears it because it outlives each test.
std::vector<std::string> g_log;

struct InitProbe : UpdateSystem {
  void OnUpdate() override { g_log.push_back("init"); }
};
struct FrameProbe : UpdateSystem {
  void OnUpdate() override { g_log.push_back("system"); }
};

class GameTest : public kestrune::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_log.clear();
    registry.Register<InitProbe>("Init_AudioSettingsSystem");
    registry.Register<FrameProbe>("GamePlatform.Sys");
    registry.RegisterGroup<FixedUpdateSystems>("FixedUpdateSystems");
    registry.RegisterGroup<LateFixedUpdateSystems>("LateFixedUpdateSystems");
    Game::registry = &registry;
  }
  // The registry is a member of the fixture, so the static pointer must not outlive it. It is
  // cleared after the base teardown, so that work done there can still read the registry.
  void TearDown() override {
    EngineFixture::TearDown();
    Game::registry = nullptr;
  }
  // Returns the entry names of the fixed step phase in the order they run, or an empty list if the
  // player loop has no such phase.
  std::vector<std::string> FixedPhaseEntries() {
    for (const auto& phase : engine::PlayerLoop::GetCurrentPlayerLoop().subSystemList)
      if (phase.type == engine::PlayerLoopPhase::kFixedUpdate) {
        std::vector<std::string> types;
        for (const auto& entry : phase.subSystemList) types.push_back(entry.type);
        return types;
      }
    return {};
  }
  SystemRegistry registry;
};

// Adding Game is enough to run init and build the physics and reactive groups, but UpdateSystems
// must not exist until a frame is driven. Two frames then give one "init" and two "system"
// entries.
TEST_F(GameTest, StartUpRunsInitOnceAndBuildsTheFrameGroupOnTheFirstFrame) {
  auto& root = Make("Game");
  root.AddComponent<Game>();
  ASSERT_NE(SystemsPool::active, nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"init"}));
  EXPECT_NE(SystemsPool::active->Find("PhysicsSystems"), nullptr);
  EXPECT_NE(SystemsPool::active->Find("ReactiveSystems"), nullptr);
  EXPECT_EQ(SystemsPool::active->Find("UpdateSystems"), nullptr);
  root.AddComponent<GameUpdate>();
  RunFrames(2);
  EXPECT_NE(SystemsPool::active->Find("UpdateSystems"), nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"init", "system", "system"}));
}

TEST_F(GameTest, FixedStepPhaseIsFramedByThePhysicsGroups) {
  Make("Game").AddComponent<Game>();
  EXPECT_EQ(FixedPhaseEntries(), (std::vector<std::string>{"FixedUpdateSystems", "ScriptRunBehaviourFixedUpdate",
                                                           "Physics2DFixedUpdate", "LateFixedUpdateSystems"}));
}

// The fixed phase has two engine entries and two from the game. If disabling left the game's
// entries behind, the restart would bring the count to 6 instead of 4. The second "init" shows
// that the init systems run again for the new pool.
TEST_F(GameTest, RestartGivesFreshSystemsAndNoDoubleEntries) {
  auto& root = Make("Game");
  auto& game = root.AddComponent<Game>();
  SystemsPool* before = SystemsPool::active;
  game.SetEnabled(false);
  EXPECT_EQ(SystemsPool::active, nullptr);
  EXPECT_TRUE(RootSystems::rootSystemTypes().empty());
  game.SetEnabled(true);
  EXPECT_NE(SystemsPool::active, nullptr);
  (void)before;
  EXPECT_EQ(FixedPhaseEntries().size(), 4u);
  EXPECT_EQ(RootSystems::rootSystemTypes().size(), 9u);
  EXPECT_EQ(g_log, (std::vector<std::string>{"init", "init"}));
  game.SetEnabled(false);
}

// Waits before each entry, so nothing is logged at the start itself, and the first entry falls in
// the first frame that resumes it.
engine::Sequence RecordEachFrame(int frames) {
  for (int i = 0; i < frames; ++i) {
    co_await engine::NextFrame{};
    g_log.push_back("sequence");
  }
}

// The sequence has two steps and three frames run, so the last frame logs only "system". In the
// first two, the system's entry must come before the sequence's.
TEST_F(GameTest, SequencesResumeAfterTheFramesSystems) {
  auto& root = Make("Game");
  root.AddComponent<Game>();
  auto& drive = root.AddComponent<GameUpdate>();
  g_log.clear();
  engine::SequenceRunner::Start(RecordEachFrame(2), &drive);
  RunFrames(3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"system", "sequence", "system", "sequence", "system"}));
}

// Only one game runs: a second Game neither starts nor, when it goes, stops the running one.
TEST_F(GameTest, ASecondGameIsRefusedAndItsEndLeavesTheRunningGame) {
  auto& root = Make("Game");
  root.AddComponent<Game>();
  root.AddComponent<GameUpdate>();
  SystemsPool* running = SystemsPool::active;
  engine::LogCapture log;
  auto& second = Make("Copy").AddComponent<Game>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Game on 'Copy' (" + second.gameObject().scene().path() +
                                                        "): a game is already running"));
  EXPECT_EQ(SystemsPool::active, running);
  EXPECT_EQ(g_log, (std::vector<std::string>{"init"})) << "the second Game ran no init";
  // Ending the refused Game must leave the shared state alone: the active pool, the 9 root system
  // types and the 4 fixed phase entries all still belong to the first.
  engine::DestroyImmediate(second.gameObject());
  EXPECT_EQ(SystemsPool::active, running);
  EXPECT_EQ(RootSystems::rootSystemTypes().size(), 9u);
  EXPECT_EQ(FixedPhaseEntries().size(), 4u);
  RunFrames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"init", "system"}));
}

// Without a Game there is no active pool, and the frame drive has to skip its work instead of
// failing.
TEST_F(GameTest, FrameDriveWithoutPoolDoesNothing) {
  Make("Drive").AddComponent<GameUpdate>();
  EXPECT_NO_THROW(RunFrames(1));
  EXPECT_TRUE(g_log.empty());
}

}  // namespace
}  // namespace kestrune
