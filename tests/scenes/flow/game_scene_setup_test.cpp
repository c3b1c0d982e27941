/*
 * Runs GameSceneGroupUtils::SetupCoroutine on single scenes, without the loader around it, and
 * checks the scene's state before and after. The number of prewarm loops is read from a
 * TickCounter on the scene: the difference between the tick counts at its load and its save call.
 * The tests also check that the set-up puts back what it changes for the prewarm, such as the
 * capture frame rate, and leaves the scene inactive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/loop/sequence.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "scenes/flow/game_scene_group_utils.h"
#include "scenes/flow/prewarm_settings.h"
#include "tests/scenes/flow/flow_fixture.h"

namespace kestrune {
namespace {

using engine::LogLevel;

// Notes the frame-tick count when its scene is restored and when its state is saved.
class TickCounter : public engine::Component, public ILoadSceneStateHandler, public ISaveSceneStateHandler {
  KESTRUNE_COMPONENT(TickCounter, engine::Component)

 public:
  // If neither handler ran, the difference would be 0, which no case expects, since the smallest
  // expected value is 1.
  int atLoad = -1, atSave = -1;
  void OnLoadSceneState() override { atLoad = FirstInstance<FrameTickManager>::Object()->tickCount; }
  void OnSaveSceneState() override { atSave = FirstInstance<FrameTickManager>::Object()->tickCount; }
  // The qualified call is needed: a plain enabled() would call this override again without end.
  bool enabled() const override { return engine::Component::enabled(); }
};

class GameSceneSetupTest : public testing::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot();
    LoadAdditive("scenes/flow/level2.json");
    RunFrames(1);
  }
  // Runs the set-up of the scene on the loading state, as the loader does.
  engine::SequenceHandle StartSetup(GameScene& scene) {
    // Start runs the coroutine up to its first wait before it returns, so a set-up that has
    // nothing to wait for is already done in the returned handle.
    return engine::SequenceRunner::Start(GameSceneGroupUtils::SetupCoroutine(scene), &First<LoadingState>(), "setup");
  }
};

TEST_F(GameSceneSetupTest, TheFramePrewarmRunsOneLoopPerTickOfItsTime) {
  struct Case {
    float prewarmTime;
    int repetitions;
  };
  // The loops are the time multiplied by the 24 ticks per second: 1 s gives 24, 0.5 s gives 12,
  // and 0.0001 s gives 0.0024, which is no whole tick.
  for (const Case c : {Case{1, 24}, Case{0.0001f, 0}, Case{0.5f, 12}}) {
    SCOPED_TRACE(::testing::Message() << c.prewarmTime << " s");
    // Each case takes a scene of its own, because a scene can be set up only once.
    GameScene& scene = On<GameScene>(c.repetitions == 24 ? "A" : c.repetitions == 0 ? "A2" : "B");
    auto& counter = scene.gameObject().AddComponent<TickCounter>();
    auto& settings = scene.gameObject().AddComponent<PrewarmSettings>();
    settings.prewarmTime = c.prewarmTime;
    // The physics prewarm is held at its minimum, so the count is about the frame prewarm.
    settings.physicsPrewarmTime = PrewarmSettings::kMinTime;
    engine::SequenceHandle setup = StartSetup(scene);
    EXPECT_EQ(scene.setupState(), SceneSetupState::SettingUp) << "the prewarm waits one frame";
    EXPECT_EQ(engine::Clock::captureFramerate(), 24);
    RunFrames(1);
    // All the loops run inside this single frame; they don't take one frame each.
    EXPECT_TRUE(setup.done());
    // The frame that waited ticks once itself, with the capture frame rate of the tick rate.
    EXPECT_EQ(counter.atSave - counter.atLoad, 1 + c.repetitions);
    EXPECT_EQ(scene.setupState(), SceneSetupState::SetupFinished);
    EXPECT_FALSE(scene.gameObject().activeSelf());
    EXPECT_FALSE(First<FrameTickManager>().updateEveryFrame);
    EXPECT_EQ(engine::Clock::captureFramerate(), 0);
  }
}

TEST_F(GameSceneSetupTest, WithoutEnabledPrewarmSettingsTheSetUpEndsAtOnce) {
  GameScene& scene = On<GameScene>("A");
  // Enabled, this time would give 24 loops and a frame of waiting, so finishing at once shows that
  // the disabled settings are ignored.
  scene.gameObject().AddComponent<PrewarmSettings>().prewarmTime = 1;
  scene.GetComponent<PrewarmSettings>()->SetEnabled(false);
  engine::SequenceHandle setup = StartSetup(scene);
  EXPECT_TRUE(setup.done());
  EXPECT_EQ(scene.setupState(), SceneSetupState::SetupFinished);
  EXPECT_EQ(engine::Clock::captureFramerate(), 0);
  EXPECT_FALSE(scene.gameObject().activeSelf());
}

TEST_F(GameSceneSetupTest, ASecondSetUpFailsAndChangesNothing) {
  GameScene& scene = On<GameScene>("A");
  StartSetup(scene);
  // Without prewarm the first set-up ends inside Start, so no frame has to run before the second.
  ASSERT_EQ(scene.setupState(), SceneSetupState::SetupFinished);
  engine::LogCapture log;
  StartSetup(scene);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene setup was already started. State = SetupFinished"));
  EXPECT_EQ(scene.setupState(), SceneSetupState::SetupFinished);
  EXPECT_FALSE(scene.gameObject().activeSelf());
}

}  // namespace
}  // namespace kestrune
