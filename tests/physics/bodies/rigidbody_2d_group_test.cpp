/*
 * Covers the components that fill a Rigidbody2DGroup and two that act on a single object: a speed
 * clamp and a one-time randomizer for a constant force. Objects are built through the fixture, and
 * the code under test runs through a Sys made by hand, whose OnUpdate handles the components in
 * the scene. The randomizer is the exception: it acts when its object first wakes, so its test
 * drives SetActive instead. Group contents are compared as pointers, which pins both the members
 * and their order.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/physics/constant_force_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/random.h"
#include "framework/instantiation/object_reference.h"
#include "physics/bodies/randomize_constant_force_2d.h"
#include "physics/bodies/rigidbody_2d_clamp_max_speed.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class Rigidbody2DGroups : public testing::EngineFixture {
 protected:
  // Gravity is off, so the only velocity a body has is what a test gives it.
  engine::Rigidbody2D& Body(engine::GameObject& object) {
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 0;
    return body;
  }
  // Strips the references down to raw pointers so that a whole group can be compared by identity
  // in one assertion.
  static std::vector<const engine::Rigidbody2D*> Bodies(const Rigidbody2DGroup& group) {
    std::vector<const engine::Rigidbody2D*> out;
    for (const auto& body : group.bodies) out.push_back(body.get());
    return out;
  }
  // Turns a thrown std::exception into its message, so tests can compare the text. Anything not
  // derived from std::exception passes through and fails the test.
  static std::string ErrorOf(auto&& action) {
    try {
      action();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(Rigidbody2DGroups, FromChildrenTakesActiveDescendantsDepthFirstAndRebuildsEachRun) {
  engine::GameObject& root = Make("Ragdoll");
  auto& group = root.AddComponent<Rigidbody2DGroup>();
  root.AddComponent<Rigidbody2DGroupFromChildren>();
  engine::Rigidbody2D& own = Body(root);
  engine::GameObject& arm = engine::GameObject::Create("Arm", root);
  engine::Rigidbody2D& upper = Body(arm);
  engine::Rigidbody2D& hand = Body(engine::GameObject::Create("Hand", arm));
  engine::GameObject& hidden = engine::GameObject::Create("Hidden", root);
  Body(hidden);
  // This object is active itself. It must be left out because its parent is switched off, so the
  // check has to consider the whole chain of parents.
  Body(engine::GameObject::Create("BelowHidden", hidden));
  hidden.SetActive(false);
  engine::Rigidbody2D& leg = Body(engine::GameObject::Create("Leg", root));

  Rigidbody2DGroupFromChildren::Sys sys;
  sys.OnUpdate();
  // The root's own body comes first, then Arm with its child Hand, and only then Arm's sibling
  // Leg.
  EXPECT_EQ(Bodies(group), (std::vector<const engine::Rigidbody2D*>{&own, &upper, &hand, &leg}));

  // Switching Arm off removes two bodies, its own and Hand's, so four entries shrink to two.
  arm.SetActive(false);
  sys.OnUpdate();
  EXPECT_EQ(Bodies(group), (std::vector<const engine::Rigidbody2D*>{&own, &leg}));
}

TEST_F(Rigidbody2DGroups, FromCharacterReferenceFollowsReferencesAndEmptiesWithoutTarget) {
  engine::GameObject& target = Make("Kid");
  engine::Rigidbody2D& body = Body(target);
  engine::GameObject& hop = Make("Hop");
  // The source points at Hop, which has no body of its own. The body is found by following Hop's
  // ObjectReference to Kid.
  hop.AddComponent<ObjectReference>().targetObject = &target;
  engine::GameObject& holder = Make("Holder");
  auto& group = holder.AddComponent<Rigidbody2DGroup>();
  auto& source = holder.AddComponent<Rigidbody2DGroupFromCharacterReference>();
  source.targetObject = &hop;

  Rigidbody2DGroupFromCharacterReference::Sys sys;
  sys.OnUpdate();
  sys.OnUpdate();  // rebuilt, not appended
  EXPECT_EQ(Bodies(group), (std::vector<const engine::Rigidbody2D*>{&body}));

  // A destroyed target is not an error here: the next run leaves an empty group and does not keep
  // the old pointer.
  engine::DestroyImmediate(target);
  sys.OnUpdate();
  EXPECT_TRUE(group.bodies.empty());
}

TEST_F(Rigidbody2DGroups, SourcesNameWhatIsMissing) {
  engine::GameObject& noBody = Make("Stone");
  engine::GameObject& holder = Make("Holder");
  // The stale entry makes the last check meaningful: the group must end up empty even though the
  // update throws.
  holder.AddComponent<Rigidbody2DGroup>().bodies.emplace_back(&Body(Make("Old")));
  holder.AddComponent<Rigidbody2DGroupFromCharacterReference>().targetObject = &noBody;
  Rigidbody2DGroupFromCharacterReference::Sys sys;
  const std::string error = ErrorOf([&] { sys.OnUpdate(); });
  EXPECT_NE(error.find("'Stone' has no Rigidbody2D"), std::string::npos) << error;
  EXPECT_TRUE(holder.GetComponent<Rigidbody2DGroup>()->bodies.empty());

  // Without a Rigidbody2DGroup beside it the source has nowhere to write, and the message names
  // the object.
  Make("Lonely").AddComponent<Rigidbody2DGroupFromChildren>();
  Rigidbody2DGroupFromChildren::Sys children;
  EXPECT_EQ(ErrorOf([&] { children.OnUpdate(); }), "Rigidbody2DGroupFromChildren on 'Lonely' needs a Rigidbody2DGroup");
}

TEST_F(Rigidbody2DGroups, ClampMaxSpeedScalesOnlyFasterBodies) {
  struct Case {
    float maxSpeed;
    glm::vec2 velocity, expected;
  };
  // The first case has length 10, so both components are scaled by 7 / 10 = 0.7.
  const Case cases[] = {
      {7, {6, 8}, {4.2f, 5.6f}},  // 10 → 7, direction kept
      {7, {3, 4}, {3, 4}},        // slower: untouched
      {7, {0, 0}, {0, 0}},        // the zero vector stays zero, no NaN
      {0, {-3, 4}, {0, 0}},       // a zero limit stops the body
      {-2, {3, 4}, {0, 0}},       // a negative limit set from code stops it too, never turns it round
  };
  Rigidbody2DClampMaxSpeed::Sys sys;
  for (const Case& c : cases) {
    engine::GameObject& object = Make("Ball");
    engine::Rigidbody2D& body = Body(object);
    object.AddComponent<Rigidbody2DClampMaxSpeed>().maxSpeed = c.maxSpeed;
    body.SetVelocity(c.velocity);
    sys.OnUpdate();
    EXPECT_NEAR(body.velocity().x, c.expected.x, 1e-5f) << c.maxSpeed << " " << c.velocity.x;
    EXPECT_NEAR(body.velocity().y, c.expected.y, 1e-5f) << c.maxSpeed << " " << c.velocity.y;
    // Removes the ball so that the next case updates a scene with just its own.
    engine::DestroyImmediate(object);
  }
  // Unlike the group sources, the clamp passes over an object without a body and does not throw.
  Make("NoBody").AddComponent<Rigidbody2DClampMaxSpeed>();
  EXPECT_NO_THROW(sys.OnUpdate());
}

TEST_F(Rigidbody2DGroups, RandomizeConstantForceAddsWithinBoundsOnceAndRepeatsForASeed) {
  // Seeds the generator, wakes a fresh balloon and returns its force and torque, so equal seeds
  // can be compared.
  const auto forceAfterWaking = [&](std::uint32_t randomState) {
    engine::Random::InitState(randomState);
    engine::GameObject& object = Make("Balloon");
    // Kept inactive while the components are added and configured, because waking uses the limits
    // set below.
    object.SetActive(false);
    Body(object);
    auto& constantForce = object.AddComponent<engine::ConstantForce2D>();
    constantForce.force = {10, -10};
    constantForce.torque = 50;
    auto& randomize = object.AddComponent<RandomizeConstantForce2D>();
    randomize.maxForce = {2, 0.5f};
    randomize.maxTorque = 3;
    object.SetActive(true);  // wakes
    object.SetActive(false);
    object.SetActive(true);  // wakes only once
    return std::make_pair(constantForce.force, constantForce.torque);
  };
  for (std::uint32_t randomState : {1u, 2u, 3u, 4u}) {
    const auto [force, torque] = forceAfterWaking(randomState);
    // The bounds are the starting force plus or minus maxForce: 10 ± 2 on x and -10 ± 0.5 on y.
    EXPECT_GE(force.x, 8.0f);
    EXPECT_LE(force.x, 12.0f);
    EXPECT_GE(force.y, -10.5f);
    EXPECT_LE(force.y, -9.5f);
    EXPECT_GE(torque, -3.0f);  // set, not added to the 50
    EXPECT_LE(torque, 3.0f);
    EXPECT_EQ(forceAfterWaking(randomState), std::make_pair(force, torque));
  }
  // Guards against a randomizer that ignores the seed, which the range and repeat checks would
  // accept.
  EXPECT_NE(forceAfterWaking(1).first, forceAfterWaking(2).first);
}

}  // namespace
}  // namespace kestrune
