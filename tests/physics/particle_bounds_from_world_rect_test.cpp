/*
 * Checks that a particle emitter takes its emission box from a rectangle in the world, raised to
 * stand on a ground object if there is one. The tests set up the objects, run the system directly
 * and read the box from the particle system's shape. An emitter with no rectangle object is left
 * alone, while an object that lacks the rectangle component is an error.
 */
#include "physics/particle_bounds_from_world_rect.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/render/particle_system.h"
#include "geometry/components/world_rectangle.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class ParticleBounds : public testing::EngineFixture {};

TEST_F(ParticleBounds, EmissionBoxFollowsTheRectangleLiftedOntoTheGround) {
  struct Case {
    const char* name;
    std::optional<float> ground;
    // Ground at -1 is 2 above the bottom at -3, so the centre rises from (1, -2) to (1, 0). Ground
    // at -5 lies below the bottom and changes nothing.
    glm::vec2 centre;
  };
  // The rectangle spans x -1..3 and y -3..-1; the emitter stands at (5, 5).
  for (const Case& c : {Case{"ground above the bottom lifts it", -1.0f, {1, 0}},
                        Case{"ground below the bottom leaves it", -5.0f, {1, -2}},
                        Case{"no ground", std::nullopt, {1, -2}}}) {
    engine::GameObject& rect = Make("Rect");
    // The arguments are the lower left corner and then the size.
    rect.AddComponent<WorldRectangle>().rect = Rectangle(-1, -3, 4, 2);
    engine::GameObject& emitter = Make("Emitter");
    emitter.transform().SetLocalPosition({5, 5, 0});
    auto& system = emitter.AddComponent<engine::ParticleSystem>();
    auto& bounds = emitter.AddComponent<ParticleBoundsFromWorldRect>();
    bounds.rectObject = &rect;
    if (c.ground) {
      engine::GameObject& ground = Make("Ground");
      // The ground's x of 7 is outside the rectangle's span, so only its height can matter.
      ground.transform().SetLocalPosition({7, *c.ground, 0});
      bounds.groundObject = &ground;
    }
    ParticleBoundsFromWorldRect::Sys sys;
    sys.OnUpdate();
    // The box keeps its full size when lifted: it is moved, not cut off at the ground. With the
    // emitter at (5, 5), a centre of (1, 0) becomes (-4, -5).
    EXPECT_EQ(system.shape.scale, glm::vec3(4, 2, 0)) << c.name;
    // Given in the emitter's space, so new particles appear over the rectangle.
    EXPECT_EQ(system.shape.position, glm::vec3(c.centre - glm::vec2(5, 5), 0)) << c.name;
    // Switched off so that the next case's pass deals with its own emitter only.
    emitter.SetActive(false);
  }
}

TEST_F(ParticleBounds, WithoutARectangleNothingChangesAndABadOneIsNamed) {
  engine::GameObject& emitter = Make("Emitter");
  auto& system = emitter.AddComponent<engine::ParticleSystem>();
  // Three different values, so that a write to any axis would show.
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
