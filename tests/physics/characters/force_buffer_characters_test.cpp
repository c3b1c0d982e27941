/*
 * Covers the steps that carry a ForceBuffer through a frame: reading positions and velocities from
 * a CharacterGroup, adding or scaling forces, and writing them back to the members. The buffer
 * holds parallel arrays with one element per member or body, and the systems share it as their
 * working state. Most tests skip the read and fill the buffer by hand through Buffer, then run one
 * system and compare the forces. Several crowds include a member without a body, because element i
 * must mean member i even when the body list is shorter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "characters/states/character_state_manager.h"
#include "geometry/components/shapes/bounds_state.h"
#include "input/handles/input_list_2d.h"
#include "mechanics/character_parts/cluster_member.h"
#include "physics/characters/force_buffer_character_io.h"
#include "physics/characters/force_buffer_condition_is_idle.h"
#include "physics/characters/force_buffer_force_directional_input.h"
#include "physics/characters/force_buffer_force_to_center_of_cluster.h"
#include "physics/characters/force_buffer_force_keep_on_screen.h"
#include "physics/characters/force_buffer_force_to_target_if_condition_is_met.h"
#include "physics/characters/force_buffer_multiply_per_object.h"
#include "physics/characters/force_buffer_reset_if_close.h"
#include "physics/characters/rigidbody_2d_group_from_character_group.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_buffer_condition_data.h"
#include "physics/forces/force_buffer_multiply.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "tests/physics/characters/physics_characters_fixture.h"

namespace kestrune {
namespace {

using Vecs = std::vector<glm::vec2>;

// Runs one update of a fresh system, so whatever carries over between runs lives in the
// components. As a plain function it can also be passed straight to ErrorOf.
template <class System>
void RunSystem() {
  System system;
  system.OnUpdate();
}

::testing::AssertionResult Near(const Vecs& got, const Vecs& want) {
  // Sizes are compared first, which keeps the indexing of want below in range.
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " elements";
  for (std::size_t i = 0; i < got.size(); ++i)
    if (std::abs(got[i].x - want[i].x) > 1e-4f || std::abs(got[i].y - want[i].y) > 1e-4f)
      return ::testing::AssertionFailure() << "element " << i << " is (" << got[i].x << ", " << got[i].y
                                           << "), expected (" << want[i].x << ", " << want[i].y << ")";
  return ::testing::AssertionSuccess();
}

class ForceBufferCharacters : public testing::PhysicsCharactersFixture {
 protected:
  // A crowd at the given positions whose member `bodiless` (when >= 0) gives its body back.
  CharacterGroup& Crowd(const Vecs& positions, int bodiless = -1) {
    engine::GameObject& object = Make("Crowd");
    auto& group = object.AddComponent<CharacterGroup>();
    for (std::size_t i = 0; i < positions.size(); ++i) {
      Character& c = Spawn(positions[i], &object);
      c.gameObject().SetName("kid " + std::to_string(i));
      // Clears both kinematic flags, so no member starts out under state or outside control.
      c.bodyState().isStateKinematic = c.bodyState().isControlledKinematic = false;
    }
    // Done after the whole crowd is spawned, so the bodiless member keeps its index.
    if (bodiless >= 0) CharacterPhysicsRigidbodyStateUtils::ReleasePhysicsObject(Member(group, bodiless).bodyState());
    return group;
  }
  static Character& Member(const CharacterGroup& group, int i) { return group.groupObjects.at(i).ref(); }
  // The buffer on the crowd's object, as the read leaves it, with positions and forces set.
  static ForceBuffer& Buffer(CharacterGroup& group, const Vecs& positions, glm::vec2 force = {0, 0}) {
    // Reuses a buffer that is already on the crowd, since the systems look for it on that object.
    auto* buffer = group.GetComponent<ForceBuffer>();
    if (!buffer) buffer = &group.gameObject().AddComponent<ForceBuffer>();
    // Allocate sets the element count that the systems go by; the arrays assigned next must have
    // that same length.
    buffer->Allocate(static_cast<int>(positions.size()));
    buffer->positions = positions;
    buffer->forces.assign(positions.size(), force);
    return *buffer;
  }
};

TEST_F(ForceBufferCharacters, ReadAndWriteGoByMemberAndDropWhatABodyCannotTake) {
  CharacterGroup& group = Crowd({{1, 0}, {2, 0}, {3, 0}}, 1);
  // Gives each member a different velocity, so a read that skipped the bodiless member or shifted
  // the indices would be noticed.
  for (int i = 0; i < 3; ++i) Member(group, i).bodyState().currentVelocity = {0, static_cast<float>(i)};
  ForceBuffer& buffer = group.gameObject().AddComponent<ForceBuffer>();
  RunSystem<ForceBuffer_ReadFromCharacterGroup>();
  // Three elements for two bodies: the length follows the members.
  ASSERT_EQ(buffer.length(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buffer.positions[i], Member(group, i).bodyState().currentPosition);
  EXPECT_TRUE(Near(buffer.velocities, {{0, 0}, {0, 1}, {0, 2}}));

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The last force has one component that is far too large and one that is not a number. The write
  // is expected to limit the first to 1e9 and turn the second into 0.
  buffer.forces = {{1, 2}, {3, 4}, {1e30f, nan}};
  RunSystem<ForceBuffer_WriteToCharacterGroup>();
  // Writing also uses up the buffer, so its forces cannot be applied a second time.
  EXPECT_EQ(buffer.length(), 0);
  EXPECT_EQ(Member(group, 0).bodyState().forceThisFrame, glm::vec2(1, 2));
  EXPECT_EQ(Member(group, 1).bodyState().forceThisFrame, glm::vec2(3, 4));  // no body: still its own force
  EXPECT_EQ(Member(group, 2).bodyState().forceThisFrame, glm::vec2(1e9f, 0));
}

// Member 1 has no body, so the body group built from the crowd holds members 0 and 2 only:
// indexing the factors by body would hand member 2's factor to member 1.
TEST_F(ForceBufferCharacters, PerObjectMultipliersIndexByMemberPastABodilessOne) {
  CharacterGroup& group = Crowd({{0, 0}, {2, 0}, {4, 0}}, 1);
  group.gameObject().AddComponent<Rigidbody2DGroup>();
  group.gameObject().AddComponent<Rigidbody2DGroupFromCharacterGroup>();
  RunSystem<Rigidbody2DGroupFromCharacterGroup::Sys>();
  // Confirms the premise of the test: two bodies stand against three buffer elements.
  ASSERT_EQ(group.GetComponent<Rigidbody2DGroup>()->bodies.size(), 2u);
  // The factors are 2, 3 and 4. Applied to forces of (1, 1), they show directly which member's
  // factor each element received.
  for (int i = 0; i < 3; ++i) Member(group, i).gameObject().AddComponent<PerObjectForceMultiplier>().multiplier = 2.0f + i;
  group.gameObject().AddComponent<ForceBufferMultiplyPerObject>();
  ForceBuffer& buffer = Buffer(group, {{0, 0}, {2, 0}, {4, 0}}, {1, 1});
  RunSystem<ForceBufferMultiplyPerObject::Sys>();
  EXPECT_TRUE(Near(buffer.forces, {{2, 2}, {3, 3}, {4, 4}}));
}

TEST_F(ForceBufferCharacters, PerObjectMultipliersOnBodiesAndWithoutAGroup) {
  engine::GameObject& crates = Make("Crates");
  auto& bodies = crates.AddComponent<Rigidbody2DGroup>();
  // The factors 0.5 and -1 turn (4, 2) into (2, 1) and (-4, -2), so a negative factor reverses the
  // force.
  for (float factor : {0.5f, -1.0f}) {
    engine::GameObject& crate = engine::GameObject::Create("Crate", crates);
    bodies.bodies.emplace_back(&crate.AddComponent<engine::Rigidbody2D>());
    crate.AddComponent<PerObjectForceMultiplier>().multiplier = factor;
  }
  // A body without a PerObjectForceMultiplier keeps its force unchanged.
  bodies.bodies.emplace_back(&engine::GameObject::Create("Plain", crates).AddComponent<engine::Rigidbody2D>());
  engine::GameObject& holder = Make("Forces");
  // The buffer and its target are different objects here; ForceBufferTarget tells the system whose
  // bodies to use.
  holder.AddComponent<ForceBufferTarget>().targetGroupObject = &crates;
  holder.AddComponent<ForceBufferMultiplyPerObject>();
  ForceBuffer& buffer = holder.AddComponent<ForceBuffer>();
  buffer.Allocate(3);
  buffer.forces.assign(3, glm::vec2(4, 2));
  RunSystem<ForceBufferMultiplyPerObject::Sys>();
  EXPECT_TRUE(Near(buffer.forces, {{2, 1}, {-4, -2}, {4, 2}}));

  // The new target has neither kind of group, so there is nothing to take the factors from. The
  // message names the object holding the component, not the target.
  holder.GetComponent<ForceBufferTarget>()->targetGroupObject = &Make("Nobody");
  const std::string error = ErrorOf(RunSystem<ForceBufferMultiplyPerObject::Sys>);
  EXPECT_NE(error.find("ForceBufferMultiplyPerObject on 'Forces' needs a Rigidbody2DGroup or a CharacterGroup"),
            std::string::npos)
      << error;
}

TEST_F(ForceBufferCharacters, KeepOnScreenPushesOutMembersTowardTheOrigin) {
  CharacterGroup& group = Crowd({{-8, 6}, {3, 0}, {0, 0}}, 1);
  for (int i : {0, 2}) {
    BoundsState* bounds = Member(group, i).outOfScreen.get();
    ASSERT_NE(bounds, nullptr);
    // The y flag is left alone, so the variant with separate axes may push on x only.
    bounds->state.isOut = bounds->stateX.isOut = true;
  }
  group.gameObject().AddComponent<ForceBufferForce_KeepOnScreen>();
  group.gameObject().AddComponent<ForceBufferForce_KeepOnScreenSeparateAxis>().keepOnScreenForceMultiplier = 2;
  ForceBuffer& buffer = Buffer(group, {{-8, 6}, {3, 0}, {0, 0}});
  RunSystem<ForceBufferForce_KeepOnScreen::Sys>();
  // The force is the negated position, so (-8, 6) gives (8, -6). Member 2 is flagged as out but
  // stands at the origin and gets nothing.
  EXPECT_TRUE(Near(buffer.forces, {{8, -6}, {0, 0}, {0, 0}}));  // nothing divides by the origin's length
  // Cleared so that the second system's forces are not added to the first one's.
  buffer.forces.assign(3, glm::vec2(0.0f));
  RunSystem<ForceBufferForce_KeepOnScreenSeparateAxis::Sys>();
  // Here the push has a fixed size: x is -8, so the force is the multiplier 2 toward the origin,
  // whatever the distance.
  EXPECT_TRUE(Near(buffer.forces, {{2, 0}, {0, 0}, {0, 0}}));
}

TEST_F(ForceBufferCharacters, IdleMembersChooseTheirPullTowardTheOrigin) {
  CharacterGroup& group = Crowd({{20, 0}, {20, 0}, {5, 0}, {0, 0}});
  engine::GameObject& object = group.gameObject();
  object.AddComponent<ForceBufferConditionIsIdle>();
  auto& data = object.AddComponent<ForceBufferConditionData>();
  object.AddComponent<ForceBufferForce_ToTargetIfConditionIsMet>();
  // Members 0 and 1 share a position and differ only in being idle, so any difference in their
  // pull comes from the condition.
  for (int i = 0; i < 4; ++i) Member(group, i).stateManager->isIdle = (i == 0);
  ForceBuffer& buffer = Buffer(group, {{20, 0}, {20, 0}, {5, 0}, {0, 0}});
  // The init step runs before the condition step, which needs conditionData to have an entry for
  // each element.
  RunSystem<ForceBufferConditionData_InitSystem>();
  RunSystem<ForceBufferConditionIsIdle::Sys>();
  EXPECT_EQ(data.conditionData, (std::vector<int>{1, 0, 0, 0}));
  RunSystem<ForceBufferForce_ToTargetIfConditionIsMet::Sys>();
  // At 20 units the idle member is pulled with 10 and the other with 100. The third member, not
  // idle at 5 units, gets 50, and the one at the origin gets 0.
  EXPECT_TRUE(Near(buffer.forces, {{-10, 0}, {-100, 0}, {-50, 0}, {0, 0}}));

  Member(group, 0).stateManager->isIdle = false;  // the next tick reads 0
  RunSystem<ForceBufferConditionData_InitSystem>();
  RunSystem<ForceBufferConditionIsIdle::Sys>();
  EXPECT_EQ(data.conditionData, (std::vector<int>{0, 0, 0, 0}));

  // Without the condition data the system cannot choose between the two pulls, so it has to report
  // the missing component.
  engine::DestroyImmediate(data);
  const std::string error = ErrorOf(RunSystem<ForceBufferForce_ToTargetIfConditionIsMet::Sys>);
  EXPECT_NE(error.find("on 'Crowd' needs a ForceBufferConditionData"), std::string::npos) << error;
}

TEST_F(ForceBufferCharacters, ResetIfCloseActsOnCharacterTargetsOnly) {
  CharacterGroup& group = Crowd({{0, 0}, {0, 0}});
  group.gameObject().AddComponent<ForceBufferResetIfClose>().minDist = 2;
  // The first element is 1.9 away, under the limit of 2, and loses its force. The second is
  // exactly 2 away and keeps it, so the comparison is strict.
  ForceBuffer& buffer = Buffer(group, {{1.9f, 0}, {0, -2}}, {5, 5});
  engine::GameObject& other = Make("Crates");
  // The same component and limit on an object without a CharacterGroup must leave the force as it
  // is.
  other.AddComponent<ForceBufferResetIfClose>().minDist = 2;
  ForceBuffer& crates = other.AddComponent<ForceBuffer>();
  crates.Allocate(1);
  crates.forces[0] = {5, 5};
  RunSystem<ForceBufferResetIfClose::Sys>();
  EXPECT_TRUE(Near(buffer.forces, {{0, 0}, {5, 5}}));
  EXPECT_TRUE(Near(crates.forces, {{5, 5}}));
}

// Each input point pushes up or down away from itself; the pushes of several points add up.
TEST_F(ForceBufferCharacters, DirectionalInputPushesAwayFromEachPointOnY) {
  engine::GameObject& object = Make("Water");
  object.AddComponent<ForceBufferForce_DirectionalInput>();
  auto& inputs = object.AddComponent<InputList2D>();
  ForceBuffer& buffer = object.AddComponent<ForceBuffer>();
  const Vecs positions = {{10, -20}, {0, -20}, {5, 12.5f}, {3, 4}, {-10, 30}};
  buffer.Allocate(static_cast<int>(positions.size()));
  buffer.positions = positions;
  // Also shows that a freshly allocated buffer starts with zero forces.
  RunSystem<ForceBufferForce_DirectionalInput::Sys>();  // no input: nothing
  EXPECT_TRUE(Near(buffer.forces, Vecs(positions.size(), {0, 0})));

  inputs.inputData.push_back({{0, 0}, {0, 0}});
  RunSystem<ForceBufferForce_DirectionalInput::Sys>();
  // x: 1, 0, 0.5, 0.3, 1 of the x range; y: 1, 1, 0.5, 0, 1 of the y range.
  EXPECT_TRUE(Near(buffer.forces, {{0, -100}, {0, 0}, {0, 25}, {0, 0}, {0, 100}}));

  // Starts from zero again, so the expected values are the sum over all points of this run alone.
  buffer.forces.assign(positions.size(), {0, 0});
  inputs.inputData.push_back({{20, 0}, {0, 0}});
  // A point that is not a number has to add nothing; otherwise it would spoil every element.
  inputs.inputData.push_back({{std::numeric_limits<float>::quiet_NaN(), 0}, {0, 0}});
  RunSystem<ForceBufferForce_DirectionalInput::Sys>();
  // The second point at x = 20 is at least 10 away from every element, so its x share is 1
  // throughout. The third element gets 25 + 50 = 75, and the second goes from 0 to -100.
  EXPECT_TRUE(Near(buffer.forces, {{0, -200}, {0, -100}, {0, 75}, {0, 0}, {0, 200}}));
}

class ToCenterOfCluster : public ForceBufferCharacters {
 protected:
  // Makes a separate cluster for each call, so members do not share a centre by accident.
  static std::shared_ptr<Cluster> At(glm::vec2 center) {
    auto cluster = std::make_shared<Cluster>();
    cluster->center = center;
    return cluster;
  }
};

// Member 1 gives its body back, so body 1 is member 2's: indexing by body would pull element 1
// toward member 2's cluster. Pull u × min(100, 10 L) plus swirl (−u.y, u.x) × min(100, L).
TEST_F(ToCenterOfCluster, PullsEachMemberTowardItsOwnClusterPastABodilessOne) {
  const Vecs positions = {{3, 0}, {50, 0}, {20, 0}, {7, 7}};
  CharacterGroup& group = Crowd(positions, 1);
  group.gameObject().AddComponent<Rigidbody2DGroup>();
  group.gameObject().AddComponent<Rigidbody2DGroupFromCharacterGroup>();
  RunSystem<Rigidbody2DGroupFromCharacterGroup::Sys>();
  const Vecs centers = {{0, 0}, {50, 10}, {20, 5}, {7, 7}};
  // The kid template carries a cluster member of its own (the singers' clusters).
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& kid = Member(group, i).gameObject();
    // Reuses a ClusterMember that is already there; adding a second one would leave it open which
    // of them the system finds.
    ClusterMember* member = kid.GetComponent<ClusterMember>();
    (member ? *member : kid.AddComponent<ClusterMember>()).cluster = At(centers[i]);
  }
  group.gameObject().AddComponent<ForceBufferForce_ToCenterOfCluster>();
  ForceBuffer& buffer = Buffer(group, positions);
  RunSystem<ForceBufferForce_ToCenterOfClusterSystem>();
  // Element 0 is 3 units from its centre with u = (-1, 0): the pull is (-30, 0) and the swirl (0,
  // -3). Element 3 stands on its centre, where there is no direction, and must get zero.
  EXPECT_TRUE(Near(buffer.forces, {{-30, -3}, {-10, 100}, {-5, 50}, {0, 0}}));
}

TEST_F(ToCenterOfCluster, BodyGroupsIndexByBodyAndMissingClustersAreNamed) {
  engine::GameObject& crates = Make("Crates");
  auto& bodies = crates.AddComponent<Rigidbody2DGroup>();
  std::vector<ClusterMember*> members;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& crate = engine::GameObject::Create("Crate", crates);
    bodies.bodies.emplace_back(&crate.AddComponent<engine::Rigidbody2D>());
    members.push_back(&crate.AddComponent<ClusterMember>());
  }
  members[0]->cluster = At({0, 0});
  members[1]->cluster = At({0, 40});
  engine::GameObject& holder = Make("Forces");
  holder.AddComponent<ForceBufferTarget>().targetGroupObject = &crates;
  auto& source = holder.AddComponent<ForceBufferForce_ToCenterOfCluster>();
  // Lowers the limit of the swirl. For element 0, L is 20, so the pull is capped at 100 and the
  // swirl at 2, giving (-100, -2).
  source.settings.maxTorque = 2;
  ForceBuffer& buffer = holder.AddComponent<ForceBuffer>();
  buffer.Allocate(2);
  buffer.positions = {{20, 0}, {0, 0}};
  RunSystem<ForceBufferForce_ToCenterOfClusterSystem>();
  EXPECT_TRUE(Near(buffer.forces, {{-100, -2}, {-2, 100}}));

  // Body groups are reported by element index, so the message can point at the entry without a
  // cluster.
  members[1]->cluster = nullptr;
  std::string error = ErrorOf(RunSystem<ForceBufferForce_ToCenterOfClusterSystem>);
  EXPECT_NE(error.find("on 'Forces': element 1 of the Rigidbody2DGroup has no cluster"), std::string::npos) << error;
  // Element 1 still has no cluster, yet the mismatch of 2 entries and 3 elements is what gets
  // reported, so the counts are compared before the clusters are looked up.
  buffer.Allocate(3);
  error = ErrorOf(RunSystem<ForceBufferForce_ToCenterOfClusterSystem>);
  EXPECT_NE(error.find("the Rigidbody2DGroup has 2 entries for 3 elements"), std::string::npos) << error;
  // This message names the target as well, since that is the object lacking a group.
  holder.GetComponent<ForceBufferTarget>()->targetGroupObject = &Make("Nobody");
  error = ErrorOf(RunSystem<ForceBufferForce_ToCenterOfClusterSystem>);
  EXPECT_NE(error.find("needs a Rigidbody2DGroup or a CharacterGroup on its target 'Nobody'"), std::string::npos)
      << error;
}

}  // namespace
}  // namespace kestrune
