#include "mechanics/interactions/holes/simple_hole.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/instantiation/destroy_state.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "mechanics/interactions/dive/dive_character.h"
#include "mechanics/interactions/holes/simple_hole_character.h"
#include "physics/springs/spring_components.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using State = SimpleHoleObjectState::State;

// A hole at the origin 4 wide and 2 high (inner radii 1.4 x 0.4, outer 2.6 x 1.6) with its
// collider, and a diver upright (a vertical body segment of length 3) that the test moves.
class SimpleHoleTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PhysicsTime::dt = 0.02f;
    hole = &Make("Hole");
    contents = &hole->AddComponent<SimpleHoleContents>();
    hole->AddComponent<WorldRectangle>().rect = Rectangle(-2, -1, 4, 2);
    spring = &hole->AddComponent<Spring1DComponent>();
    spring->springSettings = {100, 1};
    SpringUtils::ResetAtPosition(spring->springState, 0.8f);
    open = &hole->AddComponent<SimpleHoleOpenState>();
    hole->AddComponent<SimpleHoleOpenIfObjectsAreNear>();
    engine::GameObject& rim = engine::GameObject::Create("Rim", *hole);
    rim.AddComponent<engine::CircleCollider2D>().radius = 2;
    diver = MakeDiver("Diver");
  }

  engine::GameObject* MakeDiver(const char* name) {
    engine::GameObject& d = Make(name);
    d.AddComponent<SimpleHoleSelector>();
    d.AddComponent<SimpleHoleReference>();
    d.AddComponent<SimpleHoleObjectState>();
    d.AddComponent<SimpleHoleObjectStatePrecise>();
    d.AddComponent<DiveCharacterRotationSpring>().ResetAt(90);
    d.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    return &d;
  }

  // One frame's hole tests and one physics step's hole passes, the diver at p moving by v.
  State Step(glm::vec2 p, glm::vec2 v, engine::GameObject* who = nullptr) {
    engine::GameObject& d = who ? *who : *diver;
    d.transform().SetPosition({p, 0});
    d.GetComponent<engine::Rigidbody2D>()->SetVelocity(v);
    SimpleHoleSelector::Sys().OnUpdate();
    SimpleHoleObjectStatePrecise::Sys().OnUpdate();
    SimpleHoleContents::Sys().OnUpdate();
    SimpleHoleOpenIfObjectsAreNear::Sys().OnUpdate();
    return d.GetComponent<SimpleHoleObjectState>()->state;
  }

  engine::GameObject* hole = nullptr;
  engine::GameObject* diver = nullptr;
  SimpleHoleContents* contents = nullptr;
  Spring1DComponent* spring = nullptr;
  SimpleHoleOpenState* open = nullptr;
};

// Ready over the opening, in across the lower rim moving outward, completely in once the whole
// body is clear below, and out again over the opening; the openness target follows.
TEST_F(SimpleHoleTest, DiverEntersThroughTheLowerRimAndLeaves) {
  const glm::vec2 down(0, -3), up(0, 3);
  struct Row {
    glm::vec2 at, velocity;
    State state;
    float target;
  } rows[] = {
      {{0, 2}, down, State::ReadyForInside, 0.8f},       // both ends above the centre line
      {{0, 0}, down, State::Inside, 1.0f},               // one lower-rim crossing, moving away from the centre
      {{0, -3.5f}, down, State::InsideCompletely, 1.0f},  // both ends below, clear of the outer ellipse
      {{0, -1}, up, State::Inside, 1.0f},                // the top end back within the outer ellipse
      {{0, 2}, up, State::Outside, 0.8f},                // over the opening again: left
      {{0, 2}, up, State::ReadyForInside, 0.8f},         // and ready once more
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Step(row.at, row.velocity), row.state) << row.at.y;
    EXPECT_FLOAT_EQ(spring->springState.targetPos, row.target) << row.at.y;
  }
  EXPECT_EQ(diver->GetComponent<SimpleHoleReference>()->holeObject.get(), hole);
  ASSERT_EQ(contents->diveCharactersInside.size(), 1u);
}

// Passing under the whole rim crosses it twice, crossing toward the centre is no entry, and a
// diver that swims round below the rim is Outside until it is over the opening again.
TEST_F(SimpleHoleTest, NoEntryWithoutASingleOutwardCrossing) {
  ASSERT_EQ(Step({0, 2}, {0, -3}), State::ReadyForInside);
  diver->GetComponent<DiveCharacterRotationSpring>()->ResetAt(0);  // lying: a horizontal segment
  EXPECT_EQ(Step({0, -0.2f}, {0, -3}), State::Outside) << "two crossings";
  diver->GetComponent<DiveCharacterRotationSpring>()->ResetAt(90);
  ASSERT_EQ(Step({0, 2}, {0, -3}), State::ReadyForInside);
  EXPECT_EQ(Step({0, 0}, {0, 3}), State::Outside) << "moving toward the centre";
  EXPECT_EQ(Step({3, -2}, {0, -3}), State::Outside);
}

// Out of viewRadius the hole is dropped and the diver leaves its list; a hole collider within
// reach whose hole lies farther away is never picked.
TEST_F(SimpleHoleTest, SelectorKeepsTheHoleWithinViewRadiusOnly) {
  diver->GetComponent<SimpleHoleSelector>()->viewRadius = 3;
  Step({0, 2}, {});
  ASSERT_EQ(contents->diveCharactersInside.size(), 1u);
  Step({0, 3.5f}, {});
  EXPECT_FALSE(diver->GetComponent<SimpleHoleReference>()->holeObject);
  EXPECT_TRUE(contents->diveCharactersInside.empty());
  hole->GetChild(0).transform().SetLocalPosition({0, 3.5f, 0});
  Step({0, 5}, {});  // the rim's collider is 1.5 away, the hole 5
  EXPECT_FALSE(diver->GetComponent<SimpleHoleReference>()->holeObject);
}

// A diver handed back to its pool leaves its hole's list with its state reset, so it never keeps
// the hole open; one whose hole is destroyed drops its hole state.
TEST_F(SimpleHoleTest, PoolReturnAndAVanishedHoleLeaveNoState) {
  Step({0, 2}, {0, -3});
  ASSERT_EQ(Step({0, 0}, {0, -3}), State::Inside);
  for (auto* handler : {static_cast<IPoolReturnHandler*>(diver->GetComponent<SimpleHoleReference>()),
                        static_cast<IPoolReturnHandler*>(diver->GetComponent<SimpleHoleObjectState>())})
    handler->ResetForPooling();
  EXPECT_TRUE(contents->diveCharactersInside.empty());
  EXPECT_EQ(diver->GetComponent<SimpleHoleObjectState>()->state, State::Outside);
  SimpleHoleContents::Sys().OnUpdate();
  EXPECT_FALSE(contents->isAnyCharacterInsideOrUnder);

  Step({0, 2}, {0, -3});
  ASSERT_EQ(Step({0, 0}, {0, -3}), State::Inside);
  engine::DestroyImmediate(*hole);
  SimpleHoleSelector::Sys().OnUpdate();
  EXPECT_FALSE(diver->GetComponent<SimpleHoleReference>()->holeObject);
  EXPECT_EQ(diver->GetComponent<SimpleHoleObjectState>()->state, State::Outside);
}

// Completely-in divers are marked once; destroyed ones leave the list at the next contents pass;
// the take-over re-parents those in the hole.
TEST_F(SimpleHoleTest, DestroyAndTakeOverWorkOnTheDiversInside) {
  engine::GameObject* other = MakeDiver("Other");
  Step({0, 2}, {0, -3});
  Step({0, 0}, {0, -3});
  ASSERT_EQ(Step({0, -3.5f}, {0, -3}), State::InsideCompletely);
  Step({1, 2}, {}, other);
  engine::GameObject& group = Make("Group");
  auto& takeOver = Make("TakeOver").AddComponent<SimpleHoleTakeOverContents>();
  takeOver.holeObject = hole;
  takeOver.holeCharactersGroup = &group;
  SimpleHoleTakeOverContents::Sys().OnUpdate();
  EXPECT_EQ(diver->parent(), &group);
  EXPECT_EQ(other->parent(), nullptr);
  EXPECT_NEAR(diver->transform().position().y, -3.5f, 1e-5f);

  Make("Destroy").AddComponent<SimpleHoleDestroyContents>().holeObject = hole;
  SimpleHoleDestroyContents::Sys().OnUpdate();
  ASSERT_NE(diver->GetComponent<DestroyState>(), nullptr);
  EXPECT_TRUE(diver->GetComponent<DestroyState>()->willBeDestroyed);
  EXPECT_EQ(other->GetComponent<DestroyState>(), nullptr);
  engine::DestroyImmediate(*diver);
  SimpleHoleContents::Sys().OnUpdate();
  EXPECT_EQ(contents->diveCharactersInside.size(), 1u);
}

// The openness springs from rest toward 1.0 while a diver is in, and the frame's value lies
// between the last two physics states.
TEST_F(SimpleHoleTest, OpennessFollowsItsSpring) {
  Step({0, 2}, {0, -3});
  Step({0, 0}, {0, -3});
  for (int i = 0; i < 200; ++i) Spring1DComponent::PhysicsSys().OnUpdate();
  EXPECT_NEAR(spring->springState.state.position, 1.0f, 1e-3f);
  spring->springState.prevState.position = 0.8f;
  spring->springState.state.position = 1.0f;
  PhysicsTime::fixedTime = -0.01f;  // half-way through the step
  SimpleHoleOpenState::InterpolateSys().OnUpdate();
  EXPECT_NEAR(open->holeOpenLerp, 0.9f, 1e-5f);
}

TEST_F(SimpleHoleTest, ColliderFollowsTheContentsByMode) {
  auto& c = Make("Lid").AddComponent<SimpleHoleCollider>();
  auto& shape = c.gameObject().AddComponent<engine::CircleCollider2D>();
  c.hole = hole;
  for (const auto mode : {SimpleHoleCollider::Mode::ActiveIfInside, SimpleHoleCollider::Mode::ActiveIfEmpty})
    for (const bool inside : {false, true}) {
      c.mode = mode;
      contents->isAnyCharacterInsideOrUnder = inside;
      SimpleHoleCollider::Sys().OnUpdate();
      EXPECT_EQ(shape.enabled(), inside == (mode == SimpleHoleCollider::Mode::ActiveIfInside));
    }
}

// A hole of no size has no inside; one of 1e30 units is refused naming the hole and its rectangle.
TEST_F(SimpleHoleTest, HolesOfNoSizeOrHugeSize) {
  hole->GetComponent<WorldRectangle>()->rect = Rectangle(0, 0, 0, 0);
  EXPECT_EQ(Step({0, 1}, {0, -3}), State::Outside);
  EXPECT_EQ(Step({0, -0.2f}, {0, -3}), State::Outside);
  hole->GetComponent<WorldRectangle>()->rect = Rectangle(-5e29f, -5e29f, 1e30f, 1e30f);
  try {
    Step({0, 1}, {0, -3});
    FAIL() << "a hole of 1e30 taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("'Hole'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("WorldRectangle rect"), std::string::npos) << e.what();
  }
}

TEST_F(SimpleHoleTest, AStateOutsideTheEnumIsAnError) {
  EXPECT_THROW(SimpleHoleObjectStatePrecise::Next(static_cast<State>(7), false, false, false), std::out_of_range);
}

}  // namespace
}  // namespace kestrune
