/*
 * Drives the scene chain of a hand-built GameSceneGroup frame by frame and checks which scene is
 * current and active, which state handlers ran, how the angle moves on and which address the
 * loading state receives at the end. SetUp boots base0.json and adds level2.json; MakeGroup then
 * does by hand what a load would leave behind, so the loader never runs. A test sets a flag such
 * as requestCut or isNextSceneRequested, and the systems act on it in the next RunFrames. The two
 * countdown tests use scene A without a group.
 */
#include "scenes/flow/game_scene_group_systems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/scene_state_angle.h"
#include "tests/scenes/flow/flow_fixture.h"


namespace kestrune {
namespace {

using engine::LogLevel;
using testing::RecordingHandler;
using ::testing::ElementsAre;

class GameSceneChainTest : public testing::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // The record is static and outlives a test, so it is emptied before anything can write to it.
    RecordingHandler::record.clear();
    Boot();
    level = &LoadAdditive("scenes/flow/level2.json");
  }

  // The group a load would build over level2's scenes, set up already, entering `start` next.
  GameSceneGroup& MakeGroup(const std::string& start, float groupAngle = 0) {
    // The group object is a root of level2, which is why On<SceneState_Angle>("scenes") can find
    // it by name later.
    engine::GameObject& object = engine::GameObject::Create("scenes", *level);
    object.AddComponent<SceneState_Angle>().angle = groupAngle;
    auto& group = object.AddComponent<GameSceneGroup>();
    group.loadingState = &First<LoadingState>().gameObject();
    for (const char* name : {"A", "A2", "B", "B2"}) {
      GameScene& scene = On<GameScene>(name);
      // The set-up coroutine does not run here, so its final state is set by hand.
      scene.SetSetupState(SceneSetupState::SetupFinished);
      scene.SetSceneGroup(&group);
      // The order of this list is the order of play: A, A2, B, B2, and after B2 the level ends.
      group.scenes.push_back(&scene);
    }
    group.nextScene = &On<GameScene>(start);
    // The request needs its own flag because a null nextScene is a valid request too: it ends the
    // level.
    group.isNextSceneRequested = true;
    return group;
  }
  static void Cut(const std::string& name) { On<GameScene>(name).requestCut = true; }
  static bool Active(const std::string& name) { return On<GameScene>(name).gameObject().activeInHierarchy(); }

  engine::Scene* level = nullptr;
};

TEST_F(GameSceneChainTest, ScenesAreLeftAndEnteredInOrderAndTheAngleTravelsThroughTheGroup) {
  for (const char* name : {"A", "A2"}) On<GameScene>(name).gameObject().AddComponent<RecordingHandler>();
  On<GameScene>("B").gameObject().AddComponent<RecordingHandler>().handlerEnabled = false;
  GameSceneGroup& group = MakeGroup("A", 30);

  RunFrames(1);
  EXPECT_EQ(group.currentScene.get(), &On<GameScene>("A"));
  EXPECT_TRUE(Active("A"));
  EXPECT_EQ(On<SceneState_Angle>("A").angle, 30) << "the authored 10 gives way to the group's angle";
  EXPECT_THAT(RecordingHandler::record, ElementsAre("load A")) << "load handlers run before the scene is activated";

  // A's angle moves from 30 to 45 while it is current; on the cut the 45 goes through the group to
  // A2.
  SceneState_AngleUtils::SaveAngle(On<GameScene>("A").gameObject(), 45.0f);
  Cut("A");
  RunFrames(1);
  // One frame holds the whole change: A is saved while still active, and A2 is loaded while still
  // inactive.
  EXPECT_THAT(RecordingHandler::record, ElementsAre("load A", "save A (active)", "load A2"));
  EXPECT_FALSE(Active("A"));
  EXPECT_TRUE(Active("A2"));
  EXPECT_TRUE(group.hasChanged());
  EXPECT_EQ(On<SceneState_Angle>("A2").angle, 45);

  SceneState_Angle& b = On<SceneState_Angle>("B");
  // The group carries 45 from A2 at this point, so B would show 45 instead of 70 if it took the
  // group's angle.
  b.getAngleFromParent = false;
  b.angle = 70;
  Cut("A2");
  RunFrames(1);
  EXPECT_EQ(group.currentScene.get(), &On<GameScene>("B"));
  EXPECT_EQ(b.angle, 70) << "a scene that takes no angle from its group keeps its own";
  // Three entries were there before; the fourth is the save of A2, and a load of B would have made
  // five.
  EXPECT_EQ(RecordingHandler::record.size(), 4u) << "the disabled handler on B is skipped";

  Cut("B");
  RunFrames(1);
  EXPECT_EQ(On<SceneState_Angle>("scenes").angle, 70) << "but it still hands its angle on when left";
  RunFrames(1);
  EXPECT_FALSE(group.hasChanged()) << "only for the frame of the change";
}

TEST_F(GameSceneChainTest, TheEndOfALevelSendsTheLoadingStateTheNextBuildIndex) {
  struct Case {
    const char* label;
    void (*end)(GameSceneGroup&);
  };
  const Case cases[] = {
      {"the last scene finishes", [](GameSceneGroup&) { Cut("B2"); }},
      {"an unload button",
       [](GameSceneGroup& group) {
         group.nextScene = nullptr;
         group.isNextSceneRequested = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // B2 is the last of the four scenes, so cutting it leaves no scene to go to.
    GameSceneGroup& group = MakeGroup("B2");
    RunFrames(1);
    ASSERT_TRUE(Active("B2"));
    engine::LogCapture log;
    c.end(group);
    RunFrames(1);
    EXPECT_FALSE(group.currentScene);
    EXPECT_FALSE(Active("B2"));
    EXPECT_THAT(log.Texts(LogLevel::Info), ::testing::Contains("Load Scene: 3"));
    // level2.json has build index 2, so the next one is 3, and localId 0 asks for its start.
    EXPECT_EQ(First<LoadingState>().entryPointAddress, (EntryPointAddress{0, 3}));
    // The next case builds a group with the same name over the same scenes, so this one has to be
    // gone first.
    engine::DestroyImmediate(group.gameObject());
  }
}

TEST_F(GameSceneChainTest, ASceneThatIsItsOwnNextSceneEndsTheLevelWithAnError) {
  GameSceneGroup& group = MakeGroup("A");
  RunFrames(1);
  engine::LogCapture log;
  // Only nextScene is set; the cut on the next line is what makes the group move on.
  group.nextScene = group.currentScene;
  Cut("A");
  RunFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GameSceneGroup 'scenes' (scenes/flow/level2.json): nextScene is its current scene 'A'"));
  EXPECT_FALSE(group.currentScene);
  EXPECT_EQ(First<LoadingState>().entryPointAddress, (EntryPointAddress{0, 3}));
}

// The countdown alone, on a scene with no group: its cut request stays visible.
TEST_F(GameSceneChainTest, TheFinishingDelayRequestsTheCutOneFrameAfterReachingZero) {
  struct Case {
    float delay;
    int cutAfterFrames;  // frames of 0.25 s
  };
  // With 0.25 s frames, 0.5 goes 0.25, 0, then cuts in frame 3; 0.3 drops below zero in frame 2
  // and cuts in frame 3; 0.6 needs three frames to pass zero and cuts in frame 4. A delay of 0 has
  // nothing to count and cuts in frame 1.
  for (const Case c : {Case{0, 1}, Case{0.5f, 3}, Case{0.3f, 3}, Case{0.6f, 4}}) {
    SCOPED_TRACE(::testing::Message() << "delay " << c.delay);
    GameScene& scene = On<GameScene>("A");
    auto& finished = *scene.GetComponent<SceneFinishedState>();
    scene.gameObject().SetActive(true);
    scene.SetSetupState(SceneSetupState::SetupFinished);
    // Each case reuses scene A, so the cut left by the case before is taken back.
    scene.requestCut = false;
    finished.remainingDelay = c.delay;
    finished.waitingForFinish = true;
    int frames = 0;
    while (!scene.requestCut && frames < 10) RunFrames(1, 0.25), ++frames;
    EXPECT_EQ(frames, c.cutAfterFrames);
    EXPECT_FALSE(finished.waitingForFinish);
  }
}

TEST_F(GameSceneChainTest, TheCountdownWaitsForTheSetUpToFinish) {
  GameScene& scene = On<GameScene>("A");
  scene.gameObject().SetActive(true);
  scene.SetSetupState(SceneSetupState::SettingUp);
  scene.GetComponent<SceneFinishedState>()->waitingForFinish = true;
  RunFrames(5);
  EXPECT_FALSE(scene.requestCut);
  EXPECT_TRUE(scene.GetComponent<SceneFinishedState>()->waitingForFinish);
  scene.SetSetupState(SceneSetupState::SetupFinished);
  // One frame is enough, as for a delay of 0: the waiting flag outlived the five frames of set-up.
  RunFrames(1);
  EXPECT_TRUE(scene.requestCut);
}

}  // namespace
}  // namespace kestrune
