/*
 * Plays the way from a button click through the scene group and the loading state to the next
 * state of the user interface. SetUp builds the parts by hand: a state machine resting in the
 * in-game state, and a root group of two scenes with the first one current. The button tests click
 * and then read the flags left on scenes, group and loading state. The loading tests play the
 * loader's part by writing LoadingState's fields, then run frames to see the state machine react.
 */
#include <gtest/gtest.h>

#include "framework/system/enable_disable_check.h"
#include "framework/ui_states/object_fsm.h"
#include "presentation/ui/buttons/ui_button_load_next_scene.h"
#include "presentation/ui/buttons/ui_button_skip_current_scene.h"
#include "presentation/ui/buttons/ui_button_unload.h"
#include "presentation/ui/loading/ui_loading_bar.h"
#include "presentation/ui/loading/ui_state_loading.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/loading_state.h"
#include "scenes/values/scene_finished_state.h"
#include "tests/presentation/ui/ui_test_fixture.h"

namespace kestrune::testing {
namespace {

// A level of two game scenes in a group, the first current, and the user interface's state
// machine with its loading, menu, in-game and credits states.
class SceneChainUITest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    machine = &Make("UI");
    auto& fsm = machine->AddComponent<ObjectFSM>();
    // The list holds the addresses of the fixture's pointers, so the loop fills them in. All four
    // states start inactive; the in-game one is switched on below to agree with the machine.
    for (auto* state : {&loading, &menu, &ingame, &credits}) {
      *state = &Make("State");
      (*state)->AddComponent<ObjectFSMState>().fsmObject = machine;
      (*state)->SetActive(false);
    }
    loading->SetName("Loading");
    ui = &loading->AddComponent<UIStateLoading>();
    ui->ingameState = ingame;
    ui->menuState = menu;
    ui->creditsState = credits;
    loadState = &loading->AddComponent<LoadingState>();
    // Current and target are the same, so the machine starts with no change pending.
    fsm.currentState = ingame;
    fsm.targetState = ingame;
    ingame->SetActive(true);

    engine::GameObject& groupObject = Make("scenes");
    group = &groupObject.AddComponent<GameSceneGroup>();
    group->loadingState = loading;
    for (auto* scene : {&first, &second}) {
      engine::GameObject& o = Make("Scene");
      *scene = &o.AddComponent<GameScene>();
      (*scene)->SetSceneGroup(group);
      // Not 0, so that a test can see a button take the delay away.
      o.AddComponent<SceneFinishedState>().remainingDelay = 3;
      group->scenes.emplace_back(*scene);
    }
    group->currentScene = first;
    Make("Managers").AddComponent<GameSceneManager>().SetRootScene(group);
  }
  // A button on the canvas that serves the first scene.
  engine::GameObject& SceneButton(const std::string& name) {
    engine::GameObject& button = Control(name);
    button.AddComponent<GameSceneReference>().sceneObject = &first->gameObject();
    return button;
  }
  engine::GameObject* current() const { return machine->GetComponent<ObjectFSM>()->currentState.get(); }

  engine::GameObject *machine = nullptr, *loading = nullptr, *menu = nullptr, *ingame = nullptr, *credits = nullptr;
  UIStateLoading* ui = nullptr;
  LoadingState* loadState = nullptr;
  GameSceneGroup* group = nullptr;
  GameScene *first = nullptr, *second = nullptr;
};

TEST_F(SceneChainUITest, NextFinishesItsSceneAtOnce) {
  engine::GameObject& next = SceneButton("Next");
  next.AddComponent<UIButton_LoadNextScene>();
  ClickAndRun(next);
  auto* finished = first->gameObject().GetComponent<SceneFinishedState>();
  EXPECT_TRUE(finished->waitingForFinish);
  EXPECT_EQ(finished->remainingDelay, 0);
  // Both scenes share the group, so this shows that the click ends one scene and not the whole
  // level.
  EXPECT_FALSE(second->gameObject().GetComponent<SceneFinishedState>()->waitingForFinish);
}

TEST_F(SceneChainUITest, SkipCutsTheCurrentSceneAndNothingWithoutOne) {
  engine::GameObject& skip = Control("Skip");
  skip.AddComponent<UIButton_SkipCurrentScene>();
  ClickAndRun(skip);
  EXPECT_TRUE(first->requestCut);

  // Cleared by hand, since the first click left it set and would hide whether the next click sets
  // it again.
  first->requestCut = false;
  group->currentScene = nullptr;
  ClickAndRun(skip);
  EXPECT_FALSE(first->requestCut || second->requestCut);

  FirstInstance<GameSceneManager>::Object()->SetRootScene(nullptr);  // before any level was loaded
  ClickAndRun(skip);
  EXPECT_FALSE(first->requestCut || second->requestCut);
}

// The unload asks the group for a change to no scene; with showCredits the credits follow the
// load that this starts, once.
TEST_F(SceneChainUITest, UnloadEndsTheLevelAndCreditsFollowOnce) {
  engine::GameObject& home = SceneButton("Home");
  home.AddComponent<UIButton_Unload>().showCredits = true;
  // Set beforehand so that the null below is the button's doing. A null next scene with the
  // request flag set means a change to no scene; the flag tells it from no request.
  group->nextScene = second;
  ClickAndRun(home);
  EXPECT_TRUE(group->isNextSceneRequested);
  EXPECT_EQ(group->nextScene.get(), nullptr);
  EXPECT_EQ(ui->customNextState.get(), credits);

  // The loading state hands over to the credits after the load, then forgets them.
  ObjectFSMUtils::ChangeToState(*loading);
  RunFrames(1);
  EXPECT_TRUE(loadState->loadRequested) << "entering the loading state requests the load";
  loadState->loadRequested = false;  // the loader took it and finished
  RunFrames(2);
  EXPECT_EQ(current(), credits);
  EXPECT_EQ(ui->customNextState.get(), nullptr);
}

TEST_F(SceneChainUITest, LoadingStateWaitsForTheLoaderThenGoesInGameOrToTheMenu) {
  // The second round enters the loading state again from the in-game state the first one ended in.
  for (bool anyScene : {true, false}) {
    ObjectFSMUtils::ChangeToState(*loading);
    RunFrames(1);
    ASSERT_EQ(current(), loading);
    EXPECT_TRUE(loadState->loadRequested);
    loadState->loadRequested = false;
    // Written before the next frame: a request taken away with nothing loading counts as a
    // finished load, as in the credits test, and the state would hand over at once.
    loadState->state = LoadingState::State::Loading;
    RunFrames(3);
    EXPECT_EQ(current(), loading) << "no hand-over while loading";
    EXPECT_FALSE(loadState->loadRequested) << "and no second request";
    loadState->state = LoadingState::State::NotLoading;
    loadState->anySceneIsLoaded = anyScene;
    RunFrames(2);
    EXPECT_EQ(current(), anyScene ? ingame : menu);
  }
}

// A bar anchored from x 0 covers the share of its parent that the progress gives.
TEST_F(SceneChainUITest, LoadingBarFollowsTheProgress) {
  auto& progress = loading->AddComponent<LoadingProgress>();
  engine::GameObject& bar = Control("Bar");
  auto& rect = *bar.GetComponent<engine::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  bar.AddComponent<UILoadingBar>().loadingStateObject = loading;
  // The last value goes back to 0, so the bar has to shrink as well as grow.
  for (float value : {0.25f, 1.0f, 0.0f}) {
    progress.progress = value;
    RunFrames(1);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, value);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 1);
  }
}

}  // namespace
}  // namespace kestrune::testing
