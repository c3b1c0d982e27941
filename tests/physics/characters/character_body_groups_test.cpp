/*
 * Covers the systems that act on a whole CharacterGroup: collecting its bodies, freezing axes,
 * setting kinematic control and moving queued characters to another group. The helper Group spawns
 * named members and can take the body back from chosen ones, which exposes members that are in the
 * group but have no physics object. Systems are run directly through OnUpdate, except where a test
 * needs a full frame and goes through RunFrames. KinematicRelease calls a static switch for input
 * colliders, so its tests use a derived fixture that saves and restores that switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/input/character_input_object.h"
#include "characters/input/character_input_object_state.h"
#include "physics/characters/kinematic_release.h"
#include "physics/characters/rigidbody_2d_group_from_character_group.h"
#include "physics/characters/set_constraints.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "tests/physics/characters/physics_characters_fixture.h"

namespace kestrune {
namespace {

class CharacterBodyGroups : public testing::PhysicsCharactersFixture {
 protected:
  // A group of count members; those listed in bodiless give their body back.
  CharacterGroup& Group(const std::string& name, int count, std::vector<int> bodiless = {}) {
    engine::GameObject& object = Make(name);
    auto& group = object.AddComponent<CharacterGroup>();
    for (int i = 0; i < count; ++i) {
      // Members stand one unit apart on x in index order. Their names carry the index, because
      // error texts and the recorded switch calls are checked by name.
      Character& c = Spawn({static_cast<float>(i), 0}, &object);
      c.gameObject().SetName(name + " kid " + std::to_string(i));
    }
    // Runs after all members exist, so a bodiless one keeps its place and index in the group.
    for (int i : bodiless) CharacterPhysicsRigidbodyStateUtils::ReleasePhysicsObject(Member(group, i).bodyState());
    return group;
  }
  static Character& Member(const CharacterGroup& group, int i) { return group.groupObjects.at(i).ref(); }
  // Returns null for a member that gave its body back, where there is no physics object to ask.
  static engine::Rigidbody2D* BodyOrNone(const Character& c) {
    const CharacterPhysicsObject* object = c.bodyState().physicsObject.get();
    return object ? object->physicsRigidbody() : nullptr;
  }
};

TEST_F(CharacterBodyGroups, FromCharacterGroupSkipsMembersWithoutBodyKeepingMemberOrder) {
  CharacterGroup& group = Group("Crowd", 5, {1, 3});
  auto& bodies = group.gameObject().AddComponent<Rigidbody2DGroup>();
  group.gameObject().AddComponent<Rigidbody2DGroupFromCharacterGroup>();
  // Member 0 belongs in the result anyway, so appending instead of rebuilding would show up as a
  // duplicate.
  bodies.bodies.emplace_back(&BodyOf(Member(group, 0)));  // stale content is replaced
  Rigidbody2DGroupFromCharacterGroup::Sys sys;
  sys.OnUpdate();
  std::vector<const engine::Rigidbody2D*> got;
  for (const auto& body : bodies.bodies) got.push_back(body.get());
  EXPECT_EQ(got, (std::vector<const engine::Rigidbody2D*>{&BodyOf(Member(group, 0)), &BodyOf(Member(group, 2)),
                                                          &BodyOf(Member(group, 4))}));
}

TEST_F(CharacterBodyGroups, SetConstraintsFreezesEveryBodyAndNamesAMemberWithoutOne) {
  CharacterGroup& group = Group("Row", 3, {1});
  auto& set = Make("Freeze").AddComponent<SetConstraints>();
  set.targetGroupObject = &group.gameObject();
  set.constraints = {true, false, true};
  SetConstraints::Sys sys;
  // The error must come after the loop over the members or be held back until then, since member 2
  // follows the bodiless member 1 and is still expected to be frozen.
  const std::string error = ErrorOf([&] { sys.OnUpdate(); });
  EXPECT_NE(error.find("member 'Row kid 1' of group 'Row' has no physics body"), std::string::npos) << error;
  for (int i : {0, 2}) {  // the others are set all the same
    const engine::Rigidbody2D& body = BodyOf(Member(group, i));
    EXPECT_TRUE(body.freezePositionX);
    EXPECT_FALSE(body.freezePositionY);
    EXPECT_TRUE(body.freezeRotation);
  }

  // With no target at all, the message names the field and the object that holds the component.
  set.targetGroupObject = nullptr;
  EXPECT_EQ(ErrorOf([&] { sys.OnUpdate(); }), "SetConstraints.targetGroupObject of Freeze names no object");
}

TEST_F(CharacterBodyGroups, AFrozenAxisHoldsThroughThePhysicsStep) {
  CharacterGroup& group = Group("Row", 1);
  auto& set = group.gameObject().AddComponent<SetConstraints>();
  set.targetGroupObject = &group.gameObject();
  set.constraints = {false, true, false};
  Character& kid = Member(group, 0);
  const float y = BodyOf(kid).position().y;
  for (int frame = 0; frame < 10; ++frame) {
    // The push is equal on both axes, so movement on x alone shows that the freeze held y and that
    // the force did arrive.
    CharacterPhysicsRigidbodyStateUtils::AddForce(kid.bodyState(), {20, 20});
    RunFrames(1);
  }
  EXPECT_GT(BodyOf(kid).position().x, 0.05f);
  EXPECT_FLOAT_EQ(BodyOf(kid).position().y, y);
}

TEST_F(CharacterBodyGroups, SetKinematicSetsTheOutsideControlOfEveryMember) {
  // Member 0 has no body, yet its state must carry the flag as well.
  CharacterGroup& group = Group("Row", 2, {0});
  auto& set = Make("Hold").AddComponent<SetKinematic>();
  set.targetGroupObject = &group.gameObject();
  SetKinematic::Sys sys;
  // Going from true to false on the same members shows that control is also handed back.
  for (bool kinematic : {true, false}) {
    set.kinematic = kinematic;
    sys.OnUpdate();
    for (int i : {0, 1}) EXPECT_EQ(Member(group, i).bodyState().isControlledKinematic, kinematic);
    // Only member 1 has a body whose type can be checked; it must follow the flag both ways.
    EXPECT_EQ(BodyOf(Member(group, 1)).bodyType == engine::RigidbodyType2D::Kinematic, kinematic);
  }
}

class KinematicReleases : public CharacterBodyGroups {
 protected:
  void SetUp() override {
    CharacterBodyGroups::SetUp();
    registeredSwitch = KinematicRelease::setInputColliderEnabled;
  }
  void TearDown() override {
    // The switch is static and would otherwise leak a test's replacement into the tests that
    // follow.
    KinematicRelease::setInputColliderEnabled = registeredSwitch;  // a test may stand in its own
    CharacterBodyGroups::TearDown();
  }
  // Static, so a lambda can record calls here without capturing the fixture. It outlives a single
  // test, so a test clears it before use.
  static inline std::vector<std::pair<std::string, bool>> switched;
  KinematicRelease::InputColliderSwitch registeredSwitch = nullptr;
};

TEST_F(KinematicReleases, TheRegisteredSwitchTakesAReleasedKidsInputColliderAway) {
  // Uses the switch that was registered before the test started, so the real effect on the input
  // object is seen.
  ASSERT_NE(KinematicRelease::setInputColliderEnabled, nullptr);
  CharacterGroup& held = Group("Held", 2);
  CharacterGroup& free = Group("Free", 0);
  auto& release = Make("Release").AddComponent<KinematicRelease>();
  release.targetGroup = &free.gameObject();
  Character& released = Member(held, 1);
  ASSERT_NE(released.inputObjectState->inputObject.get(), nullptr);
  release.charactersToRelease.Add(&released);
  KinematicRelease::Sys sys;
  sys.OnUpdate();
  EXPECT_EQ(released.inputObjectState->inputObject.get(), nullptr);
  EXPECT_FALSE(released.inputObjectState->inputColliderEnabled);
  // The member that was not queued keeps its input object.
  EXPECT_NE(Member(held, 0).inputObjectState->inputObject.get(), nullptr);
}

TEST_F(KinematicReleases, EachQueuedCharacterLosesItsInputColliderAndControlAndJoinsTheTarget) {
  switched.clear();
  KinematicRelease::setInputColliderEnabled = [](Character& c, bool on) { switched.emplace_back(c.gameObject().name(), on); };
  CharacterGroup& held = Group("Held", 3);
  CharacterGroup& free = Group("Free", 1);
  auto& release = Make("Release").AddComponent<KinematicRelease>();
  release.targetGroup = &free.gameObject();
  Character& a = Member(held, 2);
  Character& b = Member(held, 0);
  // Sets the control flag first, so that finding it cleared afterwards is a result of the release.
  for (Character* c : {&a, &b}) CharacterPhysicsRigidbodyStateUtils::SetIsControlledKinematic(c->bodyState(), true);
  for (Character* c : {&a, &b, &a}) release.charactersToRelease.Add(c);  // a twice: the second changes nothing

  KinematicRelease::Sys sys;
  sys.OnUpdate();
  // The switch is called once per queue entry, so the repeated character appears twice here,
  // although it joins the target group once.
  EXPECT_EQ(switched, (std::vector<std::pair<std::string, bool>>{
                          {"Held kid 2", false}, {"Held kid 0", false}, {"Held kid 2", false}}));
  for (Character* c : {&a, &b}) {
    EXPECT_FALSE(c->bodyState().isControlledKinematic);
    EXPECT_EQ(c->group(), &free);
  }
  // One member from the start plus a and b makes 3. Counting the duplicate would give 4.
  EXPECT_EQ(free.groupObjects.size(), 3u);
  EXPECT_EQ(&free.groupObjects[1].ref(), &a);  // queue order
  EXPECT_EQ(held.groupObjects.size(), 1u);
  EXPECT_EQ(release.charactersToRelease.Count(), 0);
}

TEST_F(KinematicReleases, AReleaseRunsInTheFrameOfItsRequestAndABadTargetStillEmptiesTheQueue) {
  CharacterGroup& held = Group("Held", 2);
  engine::GameObject& free = Make("Free");
  free.AddComponent<CharacterGroup>();
  auto& release = Make("Release").AddComponent<KinematicRelease>();
  release.targetGroup = &free;
  release.charactersToRelease.Add(&Member(held, 0));
  Character* gone = &Member(held, 1);
  release.charactersToRelease.Add(gone);
  engine::DestroyImmediate(gone->gameObject());  // skipped
  // A single frame must be enough. Of the two entries the destroyed one is passed over, so the
  // target gains one member.
  RunFrames(1);
  EXPECT_EQ(free.GetComponent<CharacterGroup>()->groupObjects.size(), 1u);
  EXPECT_EQ(release.charactersToRelease.Count(), 0);

  release.targetGroup = &Make("NoGroup");
  // Member 0 of Free is the character released just above.
  release.charactersToRelease.Add(&Member(*free.GetComponent<CharacterGroup>(), 0));
  KinematicRelease::Sys sys;
  EXPECT_EQ(ErrorOf([&] { sys.OnUpdate(); }), "KinematicRelease.targetGroup on NoGroup needs a CharacterGroup");
  // The queue is emptied even when the update throws, so the same bad request is not repeated on
  // the next frame.
  EXPECT_EQ(release.charactersToRelease.Count(), 0);
}

}  // namespace
}  // namespace kestrune
