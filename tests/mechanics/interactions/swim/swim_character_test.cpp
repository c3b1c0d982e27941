#include "mechanics/interactions/swim/swim_character.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/circle_collider_2d.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/physics_time.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "mechanics/interactions/mechanics_systems.h"
#include "mechanics/interactions/singing/singer_clusters.h"
#include "mechanics/interactions/swim/dive_at_center_of_cluster.h"
#include "mechanics/interactions/swim/swim_reactions.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "tests/support/systems_fixture.h"

namespace kestrune {
namespace {

using State = SwimCharacterState::State;
constexpr double kFrame = 1.0 / 60.0;

// The swim systems at their frame positions; each frame first takes one physics step of the
// frame's length, as the fixed-step phase does before the state systems.
class SwimTest : public testing::SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    RegisterMechanicsComponents();
    StartSystems([](SystemRegistry& registry) { RegisterMechanicsSystems(registry); });
    engine::GameObject& pond = Make("Pond");
    group = &pond.AddComponent<Rigidbody2DGroup>();
    swimmer = &engine::GameObject::Create("Swimmer", pond);
    group->bodies.emplace_back(&swimmer->AddComponent<engine::Rigidbody2D>());
    collider = &engine::GameObject::Create("Collider", *swimmer).AddComponent<engine::CircleCollider2D>();
    state = &swimmer->AddComponent<SwimCharacterState>();
    physics = &swimmer->AddComponent<SwimCharacterPhysics>();
    auto& colliders = swimmer->AddComponent<SwimCharacterColliderReferences>();
    colliders.physicsCollider = &collider->gameObject();
  }
  void Frame() {
    PhysicsTime::dt = static_cast<float>(kFrame);
    SwimPhysicsSystem_FixedUpdate().OnUpdateInstance(*physics);
    RunFrames(1, kFrame);
  }
  // Frames until the swimmer is in `wanted` (at most `limit`); the seconds that took.
  double Until(State wanted, int limit = 600) {
    int frames = 0;
    while (state->currentState != wanted && frames < limit) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(state->currentState, wanted) << "after " << frames << " frames";
    return frames * kFrame;
  }
  Rigidbody2DGroup* group = nullptr;
  engine::GameObject* swimmer = nullptr;
  engine::CircleCollider2D* collider = nullptr;
  SwimCharacterState* state = nullptr;
  SwimCharacterPhysics* physics = nullptr;
};

// Falling in from height 30 under gravity, the swimmer dives in at height 1 (colliders on,
// spring to -2) and swims 2 s later; a plunge takes it down to -5 and diving after 0.1 s; the
// appear reaction brings it up at -1 inside its rectangle and it swims the next frame.
TEST_F(SwimTest, FallsInSwimsDivesAndComesUpElsewhere) {
  collider->SetEnabled(false);
  state->targetState = State::Falling;
  RunFrames(1, kFrame);
  EXPECT_EQ(state->currentState, State::Falling);
  EXPECT_EQ(physics->bodyState.position, 30.0f);
  Frame();
  EXPECT_LT(physics->bodyState.velocity, 0.0f);
  const double fall = Until(State::FallDive);
  EXPECT_NEAR(fall, std::sqrt(2 * 29 / 39.24), 0.1) << "a free fall of 29 units";
  EXPECT_LE(physics->bodyState.position, 1.0f);
  EXPECT_EQ(physics->springTarget, -2.0f);
  EXPECT_TRUE(collider->enabled());
  EXPECT_NEAR(Until(State::Swimming), 2.0, 0.05);
  EXPECT_EQ(physics->springTarget, 0.0f);

  state->targetState = State::StartDivingDown;
  Frame();
  EXPECT_EQ(physics->springTarget, -5.0f);
  EXPECT_FALSE(collider->enabled()) << "a diver takes no input and meets nobody";
  EXPECT_NEAR(Until(State::Diving), 0.1, 0.03);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_LT(physics->bodyState.position, -1.0f) << "under the surface";

  auto& appear = group->gameObject().AddComponent<SwimDivingReactionAppear>();
  appear.waitTime = 1;
  group->gameObject().AddComponent<WorldRectangle>().rect = {10, 20, 2, 1};
  Frame();
  SwimDivingReactionAppearRandomlySystem().OnUpdateInstance(appear);
  EXPECT_EQ(state->targetState, State::AppearFromDiving);
  const glm::vec2 at = group->bodies[0]->position();
  EXPECT_TRUE(at.x >= 10 && at.x <= 12 && at.y >= 20 && at.y <= 21) << at.x << ", " << at.y;
  RunFrames(1, kFrame);
  EXPECT_EQ(state->currentState, State::AppearFromDiving);
  EXPECT_EQ(physics->bodyState.position, -1.0f);
  RunFrames(1, kFrame);
  EXPECT_EQ(state->currentState, State::Swimming);
}

// Getting ready to dive is a hop of +10 that lasts a little over 0.4 s.
TEST_F(SwimTest, PreparingToDiveHopsFirst) {
  state->currentState = state->targetState = State::Swimming;
  state->targetState = State::PrepareForDivingUp;
  Frame();
  EXPECT_EQ(state->currentState, State::PrepareForDivingUp);
  EXPECT_EQ(physics->bodyState.velocity, 10.0f);
  EXPECT_NEAR(Until(State::StartDivingDown), 0.4, 0.03);
}

// Pressure 1 adds an acceleration of -100; a height that is no number is put back on the
// surface with one error instead of reaching the picture.
TEST_F(SwimTest, PressurePushesDownAndABrokenHeightIsMended) {
  physics->pressure = 1;
  SwimCharacterPhysicsUtils::Step(*physics, 0.01f);
  EXPECT_NEAR(physics->bodyState.velocity, -100 * 0.01f * std::exp(-0.1f * 0.01f), 1e-4f);
  physics->pressure = 0;
  physics->bodyState.position = std::numeric_limits<float>::quiet_NaN();
  engine::LogCapture log;
  PhysicsTime::dt = 0.02f;
  for (int i = 0; i < 3; ++i) SwimPhysicsSystem_FixedUpdate().OnUpdateInstance(*physics);
  EXPECT_EQ(physics->bodyState.position, 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// The down force replaces its own share of the pressure each step, so what other writers put
// there stays and nothing piles up: at the centre it adds 1, halfway out 0.5, far away nothing.
TEST_F(SwimTest, DownForceAddsItsShareToThePressure) {
  auto& force = group->gameObject().AddComponent<SwimCharacterDownForce>();
  physics->pressure = 0.25f;  // from another writer
  SwimCharacterDownForceSystem system;
  const std::pair<glm::vec2, float> steps[] = {{{0, 0}, 1.25f}, {{0, 0}, 1.25f}, {{15, 0}, 0.75f}, {{30, 0}, 0.25f}};
  for (const auto& [at, pressure] : steps) {
    group->bodies[0]->SetPosition(at);
    system.OnUpdate();
    EXPECT_NEAR(physics->pressure, pressure, 1e-5f) << "at " << at.x;
  }
  (void)force;
}

// A crowd of three swimmers in a line under a lake: the pond links them into one cluster each
// frame and the crowd dive pushes the inner ones under.
class CrowdDiveTest : public SwimTest {
 protected:
  void SetUp() override {
    SwimTest::SetUp();
    lake = &Make("Lake");
    engine::GameObject& pond = group->gameObject();
    pond.SetParent(lake);
    pond.AddComponent<ClusterCollection>();
    pond.AddComponent<ClusterSettings>().dist = 14;
    pond.AddComponent<ChildrenToClusterCollection>();
    pond.AddComponent<DiveAtCenterOfCluster>();
    pond.AddComponent<CenterOfClusterDiveSettings>();  // radius 10, speed 10
    swimmers = {physics};
    for (int i = 1; i < 3; ++i) {
      engine::GameObject& kid = engine::GameObject::Create("Swimmer" + std::to_string(i), pond);
      group->bodies.emplace_back(&kid.AddComponent<engine::Rigidbody2D>());
      kid.AddComponent<SwimCharacterState>();
      swimmers.push_back(&kid.AddComponent<SwimCharacterPhysics>());
    }
    for (SwimCharacterPhysics* p : swimmers) {
      p->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);  // stays put
      p->gameObject().AddComponent<ClusterMember>();
      p->GetComponent<SwimCharacterState>()->currentState = State::Swimming;
      p->GetComponent<SwimCharacterState>()->targetState = State::Swimming;
    }
  }
  void Place(float inner, float left, float right) {
    const float xs[] = {inner, left, right};
    for (std::size_t i = 0; i < swimmers.size(); ++i) group->bodies[i]->SetPosition({xs[i], 0});
  }
  engine::GameObject* lake = nullptr;
  std::vector<SwimCharacterPhysics*> swimmers;  // the inner one first
};

// A swimmer right at the centre of a wide crowd gets no infinite pressure: it dives at once and
// leaves for the lake, and its height stays a number; the outer ones keep no pressure.
TEST_F(CrowdDiveTest, TheSwimmerAtTheCentreDivesWithoutInfinitePressure) {
  Place(0, -12, 12);  // centre 0, reach 12 - 10 = 2
  RunFrames(1, kFrame);
  EXPECT_EQ(state->currentState, State::PrepareForDivingUp);
  EXPECT_EQ(swimmer->transform().parent(), &lake->transform());
  for (SwimCharacterPhysics* p : swimmers) EXPECT_EQ(p->pressure, 0.0f) << p->gameObject().name();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(std::isfinite(physics->bodyState.position));
}

// The down force and the crowd dive both add to the pressure: the inner swimmer, 1 from the
// centre, gains 10 a second on top of its down force of 0.35 and dives on the fourth frame
// (0.35 + 4/6 >= 1); the outer ones keep just their down force, the crowd's share reset.
TEST_F(CrowdDiveTest, TheCrowdsPressureAddsToTheDownForce) {
  group->gameObject().AddComponent<SwimCharacterDownForce>();  // 1 within 10 of (0, 0), 0 from 20
  Place(16.5f, 3, 27);  // centre 15.5: the inner one is 1 from it, reach 12.5 - 10 = 2.5
  SwimCharacterDownForceSystem().OnUpdate();
  const float down[] = {0.35f, 1, 0};
  for (std::size_t i = 0; i < swimmers.size(); ++i) EXPECT_NEAR(swimmers[i]->pressure, down[i], 1e-5f);
  for (int frame = 1; frame <= 3; ++frame) {
    RunFrames(1, kFrame);
    EXPECT_NEAR(physics->pressure, 0.35f + frame * 10 * kFrame, 1e-4f) << "frame " << frame;
    EXPECT_EQ(state->currentState, State::Swimming);
    EXPECT_NEAR(swimmers[1]->pressure, 1, 1e-5f);
    EXPECT_NEAR(swimmers[2]->pressure, 0, 1e-5f);
  }
  RunFrames(1, kFrame);
  EXPECT_EQ(state->currentState, State::PrepareForDivingUp);
  EXPECT_NEAR(physics->pressure, 0.35f, 1e-5f) << "the crowd's share leaves with it";
  EXPECT_EQ(swimmer->transform().parent(), &lake->transform());
}

}  // namespace
}  // namespace kestrune
