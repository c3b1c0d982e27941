#include "physics/effectors/particle_bounds_from_world_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/render/particle_system.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class ParticleBounds : public testing::EngineFixture {};

TEST_F(ParticleBounds, EmissionBoxFollowsTheRectangleLiftedOntoTheGround) {
  struct Case {
    const char* name;
    std::optional<float> ground;
    glm::vec2 centre;
  };
  // The rectangle spans x -1..3 and y -3..-1; the emitter stands at (5, 5).
  for (const Case& c : {Case{"ground above the bottom lifts it", -1.0f, {1, 0}},
                        Case{"ground below the bottom leaves it", -5.0f, {1, -2}},
                        Case{"no ground", std::nullopt, {1, -2}}}) {
    engine::GameObject& rect = Make("Rect");
    rect.AddComponent<WorldRectangle>().rect = Rectangle(-1, -3, 4, 2);
    engine::GameObject& emitter = Make("Emitter");
    emitter.transform().SetLocalPosition({5, 5, 0});
    auto& system = emitter.AddComponent<engine::ParticleSystem>();
    auto& bounds = emitter.AddComponent<ParticleBoundsFromWorldRect>();
    bounds.rectObject = &rect;
    if (c.ground) {
      engine::GameObject& ground = Make("Ground");
      ground.transform().SetLocalPosition({7, *c.ground, 0});
      bounds.groundObject = &ground;
    }
    ParticleBoundsFromWorldRect::Sys sys;
    sys.OnUpdate();
    EXPECT_EQ(system.shape.scale, glm::vec3(4, 2, 0)) << c.name;
    // Given in the emitter's space, so new particles appear over the rectangle.
    EXPECT_EQ(system.shape.position, glm::vec3(c.centre - glm::vec2(5, 5), 0)) << c.name;
    emitter.SetActive(false);
  }
}

// The emission box is local to the emitter, so its size is divided by the emitter's scale
// (its own and its parent's) and follows a turn by a right angle; new particles then land on
// the rectangle whatever the emitter's pose.
TEST_F(ParticleBounds, EmissionBoxCoversTheRectangleUnderAScaledOrTurnedEmitter) {
  struct Case {
    const char* name;
    glm::vec3 parentScale;
    glm::vec3 scale;
    glm::vec3 euler;  // degrees
    glm::vec3 boxScale;
  };
  // The rectangle spans x -1..3 and y -3..-1; the emitter stands at (5, 5).
  const Case cases[] = {
      {"scaled", {1, 1, 1}, {2, 0.5f, 1}, {0, 0, 0}, {2, 4, 0}},
      {"under a scaled parent", {4, 4, 1}, {1, 1, 1}, {0, 0, 0}, {1, 0.5f, 0}},
      {"flat, z scaled to nothing", {1, 1, 1}, {2, 2, 0}, {0, 0, 0}, {2, 1, 0}},
      {"turned a quarter about z", {1, 1, 1}, {1, 1, 1}, {0, 0, 90}, {2, 4, 0}},
      {"turned about x into the screen", {1, 1, 1}, {1, 1, 1}, {90, 0, 0}, {4, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& rect = Make("Rect");
    rect.AddComponent<WorldRectangle>().rect = Rectangle(-1, -3, 4, 2);
    engine::GameObject& parent = Make("Parent");
    parent.transform().SetLocalScale(c.parentScale);
    engine::GameObject& emitter = engine::GameObject::Create("Emitter", parent);
    emitter.transform().SetPosition({5, 5, 0});
    emitter.transform().SetLocalScale(c.scale);
    emitter.transform().SetLocalEulerAngles(c.euler);
    auto& system = emitter.AddComponent<engine::ParticleSystem>();
    emitter.AddComponent<ParticleBoundsFromWorldRect>().rectObject = &rect;
    ParticleBoundsFromWorldRect::Sys().OnUpdate();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(system.shape.scale[k], c.boxScale[k], 1e-5f) << "axis " << k;
    // The box's corners, taken to the world, are the rectangle's.
    for (const glm::vec3 corner : {glm::vec3(-0.5f, -0.5f, -0.5f), glm::vec3(0.5f, 0.5f, 0.5f)}) {
      const glm::vec3 p = emitter.transform().TransformPoint(system.shape.position + corner * system.shape.scale);
      EXPECT_TRUE((std::abs(p.x + 1) < 1e-4f || std::abs(p.x - 3) < 1e-4f) &&
                  (std::abs(p.y + 3) < 1e-4f || std::abs(p.y + 1) < 1e-4f) && std::abs(p.z) < 1e-4f)
          << p.x << ", " << p.y << ", " << p.z;
    }
    parent.SetActive(false);
    rect.SetActive(false);
  }
}

TEST_F(ParticleBounds, WithoutARectangleNothingChangesAndABadOneIsNamed) {
  engine::GameObject& emitter = Make("Emitter");
  auto& system = emitter.AddComponent<engine::ParticleSystem>();
  system.shape.position = {1, 2, 3};
  auto& bounds = emitter.AddComponent<ParticleBoundsFromWorldRect>();
  ParticleBoundsFromWorldRect::Sys sys;
  sys.OnUpdate();
  EXPECT_EQ(system.shape.position, glm::vec3(1, 2, 3));

  bounds.rectObject = &Make("NotARect");
  try {
    sys.OnUpdate();
    ADD_FAILURE() << "a rectangle object without a WorldRectangle must fail";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("NotARect has no WorldRectangle"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kestrune
