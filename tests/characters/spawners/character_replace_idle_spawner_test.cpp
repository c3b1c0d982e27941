#include <gtest/gtest.h>

#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "characters/spawners/character_replace_idle_spawner.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_sitting.h"
#include "engine/platform/log.h"
#include "framework/system/component_fsm.h"
#include "tests/characters/spawners/spawners_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;

class ReplaceIdle : public testing::SpawnersFixture {
 protected:
  void SetUp() override {
    SpawnersFixture::SetUp();
    settings->followMode = CharacterFollowMode::None;  // idle kids stay idle: nothing asks them to step
    spawner = &MakeSpawner("Replacer");
    const glm::vec2 points[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    CharacterSpawnUtils::Spawn(*spawner, points);
    for (GameObject* child : GroupOf(*spawner).children()) kids.push_back(child->GetComponent<Character>());
    RunFrames(1);
  }
  template <class State>
  static void Enter(Character& kid) {
    ComponentFSM& fsm = kid.animationFsm.ref();
    fsm.SetStateByType<State>();
    ComponentFSM::ChangeStateNow(fsm);
  }
  static void Finish(Character& kid) { kid.animationPlayer->currentAnim = {}; }

  GameObject* spawner = nullptr;
  std::vector<Character*> kids;
};

// Idle kids whose animation has finished leave the group, are destroyed at the end of the frame
// and are replaced where they stood, the last child's first. A kid in another state, one still
// playing, and a child that is no character stay.
TEST_F(ReplaceIdle, ReplacesFinishedIdleKidsLastFirst) {
  ASSERT_EQ(kids.size(), 4u);
  GameObject& prop = GameObject::Create("Prop", GroupOf(*spawner));
  Enter<CharacterStateIdle>(*kids[0]);
  Enter<CharacterStateIdle>(*kids[1]);
  Enter<CharacterStateSitting>(*kids[2]);
  Enter<CharacterStateIdle>(*kids[3]);
  for (Character* kid : {kids[0], kids[1], kids[2]}) Finish(*kid);
  kids[3]->animationPlayer->currentAnim = KidAnimation("stand");
  kids[3]->animationPlayer->currentFrameId = 0;
  kids[3]->animationPlayer->playDirection = AnimationPlayDirection::Forward;
  ASSERT_FALSE(kids[3]->animationPlayer->IsFinishedOrNotPlaying());

  spawner->AddComponent<CharacterReplaceIdleSpawner>();
  const engine::Handle<GameObject> first(&kids[0]->gameObject()), second(&kids[1]->gameObject());
  engine::LogCapture log;
  RunFrames(1);
  std::vector<GameObject*> children;
  for (GameObject* child : GroupOf(*spawner).children()) children.push_back(child);
  ASSERT_EQ(children.size(), 5u);
  EXPECT_EQ(children[0], &kids[2]->gameObject());
  EXPECT_EQ(children[1], &kids[3]->gameObject());
  EXPECT_EQ(children[2], &prop);
  testing::ExpectPoints(
      {glm::vec2(children[3]->transform().position()), glm::vec2(children[4]->transform().position())},
      {{2, 0}, {1, 0}}, "replacements");
  for (const auto& old : {first, second})
    EXPECT_TRUE(!old.get() || !old->activeSelf() || old->parent() != &GroupOf(*spawner))
        << "the replaced kid is gone";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
      << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

// A kid whose state machine reference is broken is reported once per spawner and passed over;
// the walk goes on to the kids before it.
TEST_F(ReplaceIdle, AKidWithoutAStateMachineIsReportedOnceAndPassedOver) {
  for (Character* kid : kids) {
    Enter<CharacterStateIdle>(*kid);
    Finish(*kid);
  }
  kids[3]->animationFsm = nullptr;
  spawner->AddComponent<CharacterReplaceIdleSpawner>();
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_EQ(kids[3]->gameObject().parent(), &GroupOf(*spawner));
  ASSERT_EQ(GroupOf(*spawner).childCount(), 4);
  RunFrames(2);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CharacterReplaceIdleSpawner.Sys: spawner 'Replacer'"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no state machine"));
}

}  // namespace
}  // namespace kestrune
