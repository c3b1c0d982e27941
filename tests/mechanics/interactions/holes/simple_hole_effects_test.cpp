#include "mechanics/interactions/holes/simple_hole_effects.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/objects/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "mechanics/interactions/holes/hole_effector_2d.h"
#include "mechanics/interactions/holes/simple_hole.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "physics/effectors/particle_vortex.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using HoleEffectsTest = testing::EngineFixture;

// At rest (0.8), fully open (1.0) and at the effector's closing point (0.6): scale, emission,
// vortex, point effector and effector opening with their default settings.
TEST_F(HoleEffectsTest, EffectsFollowTheOpenness) {
  engine::GameObject& hole = Make("Hole");
  auto& open = hole.AddComponent<SimpleHoleOpenState>();
  hole.AddComponent<SimpleHoleTransform>();
  engine::GameObject& fx = Make("Effects");
  fx.AddComponent<engine::ParticleSystem>();
  fx.AddComponent<SimpleHoleOpenToParticleSystemEmission>().holeObject = &hole;
  fx.AddComponent<ParticleVortex>();
  fx.AddComponent<SimpleHoleOpenToVortexStrength>().holeObject = &hole;
  fx.AddComponent<engine::PointEffector2D>();
  fx.AddComponent<HoleOpenToPointEffectorForce>().holeObject = &hole;
  fx.AddComponent<HoleEffector2D>();
  fx.AddComponent<HoleOpenToHoleEffector>().holeObject = &hole;
  struct Row {
    float openness, scale, emission, force, width;
  } rows[] = {{0.8f, 0.82f, 40, -8, 1.5f}, {1.0f, 1, 50, -10, 3}, {0.6f, 0.64f, 30, -6, 0}};
  for (const Row& row : rows) {
    open.holeOpenLerp = row.openness;
    SimpleHoleTransform::Sys().OnUpdate();
    SimpleHoleOpenToParticleSystemEmission::Sys().OnUpdate();
    SimpleHoleOpenToVortexStrength::Sys().OnUpdate();
    HoleOpenToPointEffectorForce::Sys().OnUpdate();
    HoleOpenToHoleEffector::Sys().OnUpdate();
    EXPECT_NEAR(hole.transform().localScale().x, row.scale, 1e-5f) << row.openness;
    EXPECT_NEAR(fx.GetComponent<engine::ParticleSystem>()->rateOverTime, row.emission, 1e-4f) << row.openness;
    EXPECT_FLOAT_EQ(fx.GetComponent<ParticleVortex>()->lerp, row.openness);
    EXPECT_NEAR(fx.GetComponent<engine::PointEffector2D>()->forceMagnitude, row.force, 1e-5f) << row.openness;
    EXPECT_NEAR(fx.GetComponent<HoleEffector2D>()->forceSettings.holeWidth, row.width, 1e-5f) << row.openness;
  }
}

// The hole effector's local forces with the default settings (opening half width 6).
TEST_F(HoleEffectsTest, HoleEffectorForcesByPlace) {
  const HoleEffector2D::ForceSettings s;
  struct Row {
    glm::vec2 at, force;
  } rows[] = {
      {{10, 0}, {100, 0}},     // low beside: pushed outward
      {{-10, 100}, {0, -100}},  // high beside: pushed down
      {{3, 0}, {-50, -100}},    // over the opening at the bottom: drawn to the axis, pulled down
      {{6, 0}, {100, 0}},       // on the edge counts as beside
      {{0, 50}, {0, -100}},     // on the axis
  };
  for (const Row& row : rows) {
    const glm::vec2 f = HoleEffector2D::LocalForce(s, row.at);
    EXPECT_NEAR(f.x, row.force.x, 1e-4f) << row.at.x << "," << row.at.y;
    EXPECT_NEAR(f.y, row.force.y, 1e-4f) << row.at.x << "," << row.at.y;
  }
  HoleEffector2D::ForceSettings closed = s;
  closed.holeWidth = -1;
  EXPECT_EQ(HoleEffector2D::LocalForce(closed, {0, 0}), glm::vec2(100, 0));
}

// Every body of a group larger than the 1024 of fixed scratch arrays gets its force, turned by
// the effector's rotation.
TEST_F(HoleEffectsTest, HoleEffectorPushesEveryBodyOfALargeGroupAlongItsOwnAxes) {
  engine::GameObject& e = Make("Effector");
  e.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  e.AddComponent<HoleEffector2D>();
  auto& group = e.AddComponent<Rigidbody2DGroup>();
  std::vector<engine::Rigidbody2D*> bodies;
  for (int i = 0; i < 1100; ++i) {
    engine::GameObject& b = Make("Body");
    b.transform().SetPosition({0, 10, 0});  // local x 10: beside the opening, low
    b.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
    bodies.push_back(b.GetComponent<engine::Rigidbody2D>());
    group.bodies.emplace_back(bodies.back());
  }
  HoleEffector2DSystem().OnUpdate();
  engine::Physics2D::Simulate(0.02f);
  for (int i : {0, 1023, 1024, 1099}) {
    const glm::vec2 v = bodies[static_cast<std::size_t>(i)]->velocity();
    EXPECT_NEAR(v.x, 0, 1e-3f) << i;
    EXPECT_GT(v.y, 0.1f) << i;  // local +x outward is world +y
  }
}

}  // namespace
}  // namespace kestrune
