/*
 * Makes ragdolls through utility functions and through spawner components, and checks their
 * joints, speeds, places and group membership. The fixture first joins a template, an instantiator
 * and the character manager, so that a ragdoll can be made from just a group and a position. The
 * ragdolls go under one shared group object, whose children are then counted or searched. Tests
 * set up their objects and run frames so that components can act, and the number of frames is part
 * of what the spawner tests check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "characters/groups/character_group.h"
#include "characters/spawning/ragdoll_spawners.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_sitting.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/instantiation/destroy_state.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

// A running game whose CharacterManager makes ragdolls from templates/ragdoll_kid.json, and an
// empty group for them.
class Ragdolls : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseKidAnimations();
    engine::GameObject& holder = engine::GameObject::Create("Ragdolls", manager->gameObject());
    holder.AddComponent<BasicInstantiatorComponent>();
    auto& instantiator = holder.AddComponent<InstantiatorComponent>();
    instantiator.template_.asset = engine::Resources::Load<engine::Template>("templates/ragdoll_kid.json");
    manager->ragdollInstantiator = &instantiator;
    group = &Make("Group");
    group->AddComponent<CharacterGroup>();
    RunFrames(1);
  }
  // Looks at root and its direct children only, root's own components first. GetComponents must
  // append to out rather than replace it, or only the last child's finds would be left.
  template <class T>
  static std::vector<T*> All(const engine::GameObject& root) {
    std::vector<T*> out;
    root.GetComponents<T>(out);
    for (engine::GameObject* child : root.children()) child->GetComponents<T>(out);
    return out;
  }

  engine::GameObject* group = nullptr;
};

// The copy's hinges tie the copy's own parts: five limbs on the body, each joint built.
TEST_F(Ragdolls, TheTemplateBuildsSixBodiesOnFiveHingesOfItsCopy) {
  engine::GameObject& ragdoll = RagdollSpawnerUtils::Create(*group, {3, -2, 0});
  engine::GameObject& other = RagdollSpawnerUtils::Create(*group, {-3, 2, 0});
  RunFrames(3);
  const auto bodies = All<engine::Rigidbody2D>(ragdoll);
  const auto hinges = All<engine::HingeJoint2D>(ragdoll);
  ASSERT_EQ(bodies.size(), 6u);
  ASSERT_EQ(hinges.size(), 5u);
  // The torso is taken to be the first child, so this check depends on the order of children in
  // the template.
  const engine::Rigidbody2D* torso = ragdoll.GetChild(0).GetComponent<engine::Rigidbody2D>();
  for (const engine::HingeJoint2D* hinge : hinges) {
    EXPECT_EQ(hinge->connectedBody.get(), torso) << hinge->gameObject().name();
    EXPECT_NE(hinge->joint(), nullptr) << hinge->gameObject().name() << " was not built";
  }
  EXPECT_NE(All<engine::HingeJoint2D>(other)[0]->connectedBody.get(), torso);
  // Parts may sit off the root and have had three frames to move, so the limits are wide: x from
  // 2.5 to 3.5 and y from -2.6 to -1.4. The other copy, made at (-3, 2), is well outside them.
  for (const engine::Rigidbody2D* body : bodies) {
    const glm::vec3 p = body->gameObject().transform().position();
    EXPECT_NEAR(p.x, 3.0f, 0.5f);
    EXPECT_NEAR(p.y, -2.0f, 0.6f);
  }
}

TEST_F(Ragdolls, InitSpawnedGivesEveryBodyTheSpawnersVelocities) {
  engine::GameObject& spawner = Make("Spawner");
  spawner.AddComponent<RagdollSpawnerSettings_LinearVelocity>().velocity = {2, -1};
  spawner.AddComponent<RagdollSpawnerSettings_AngularVelocity>().angularVelocity = 90;
  engine::GameObject& ragdoll = RagdollSpawnerUtils::Create(*group, {0, 0, 0});
  RunFrames(1);
  // The speeds are read with no frame after this call, so gravity and the hinges have had no
  // chance to change them.
  RagdollSpawnerUtils::InitSpawned(spawner, ragdoll);
  for (const engine::Rigidbody2D* body : All<engine::Rigidbody2D>(ragdoll)) {
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f) << body->gameObject().name();
    EXPECT_NEAR(body->velocity().y, -1.0f, 1e-4f);
    EXPECT_NEAR(body->angularVelocity(), 90.0f, 1e-3f);
  }
}

// The spawner waits for an empty group and then for more than minDelay, counting only while
// the group is empty.
TEST_F(Ragdolls, RagdollCharacterSpawnerFillsAnEmptyGroupAfterItsDelay) {
  engine::GameObject& holder = Make("RagdollSpawner");
  holder.transform().SetPosition({5, 1, 0.5f});
  auto& spawner = holder.AddComponent<RagdollCharacterSpawner>();
  spawner.targetGroup = group;
  spawner.minDelay = 0.1f;
  RunFrames(5);  // 0.083 s
  EXPECT_EQ(group->childCount(), 0);
  // Seven frames make about 0.117 s, clearly past the delay, while six would land right on 0.1 s.
  RunFrames(2);
  ASSERT_EQ(group->childCount(), 1);
  EXPECT_EQ(spawner.timeSinceRequireSpawn, 0.0f);
  EXPECT_EQ(group->GetChild(0).transform().position(), glm::vec3(5, 1, 0.5f));
  // Half a second is five times the delay, so a timer that still ran would have filled the group
  // again.
  RunFrames(30);
  EXPECT_EQ(group->childCount(), 1) << "a group with a member waits";
  EXPECT_EQ(spawner.timeSinceRequireSpawn, 0.0f);
}

TEST_F(Ragdolls, RagdollCharacterSpawnerWithoutADelaySpawnsOnTheFirstFrame) {
  auto& spawner = Make("RagdollSpawner").AddComponent<RagdollCharacterSpawner>();
  spawner.targetGroup = group;
  RunFrames(1);
  EXPECT_EQ(group->childCount(), 1);
}

// Only a kid lying still (lying, its player stopped) is replaced, by a ragdoll at its place.
TEST_F(Ragdolls, ReplaceLyingByRagdollSpawnerReplacesKidsLyingStill) {
  Character& lying = Spawn({2, 1}, group);
  Character& sitting = Spawn({-2, 1}, group);
  for (auto [kid, lie] : {std::pair{&lying, true}, std::pair{&sitting, false}}) {
    ComponentFSM& fsm = kid->animationFsm.ref();
    if (lie) fsm.SetStateByType<CharacterStateLie>();
    else fsm.SetStateByType<CharacterStateSitting>();
    ComponentFSM::ChangeStateNow(fsm);
  }
  // Runs at most 120 frames, about two seconds, so an animation that never stops fails the
  // assertion below instead of hanging the test.
  for (int i = 0; i < 120 && lying.animationPlayer->isPlaying; ++i) RunFrames(1);
  ASSERT_FALSE(lying.animationPlayer->isPlaying) << "the lie animation froze on its last frame";
  // Stopping this player by hand leaves the state as the difference between the kids, which shows
  // that a stopped player alone is not enough.
  sitting.animationPlayer->isPlaying = false;
  const glm::vec2 at = lying.visiblePosition();
  Make("Replacer").AddComponent<ReplaceLyingByRagdollSpawner>().groupObject = group;
  RunFrames(1);
  const auto& members = group->GetComponent<CharacterGroup>()->groupObjects;
  ASSERT_EQ(members.size(), 1u) << "the lying kid left its group";
  EXPECT_EQ(members[0].get(), &sitting);
  EXPECT_FALSE(lying.gameObject().activeInHierarchy()) << "the lying kid was destroyed";
  EXPECT_TRUE(sitting.gameObject().activeInHierarchy());
  std::vector<engine::GameObject*> ragdolls;
  // A replaced kid can still be a child of the group, so inactive objects and characters are
  // passed over to leave the ragdolls.
  for (engine::GameObject* child : group->children())
    if (child->activeInHierarchy() && !child->GetComponent<Character>()) ragdolls.push_back(child);
  ASSERT_EQ(ragdolls.size(), 1u);
  EXPECT_NEAR(ragdolls[0]->transform().position().x, at.x, 1e-4f);
  EXPECT_NEAR(ragdolls[0]->transform().position().y, at.y, 1e-4f);
}

}  // namespace
}  // namespace kestrune
