/*
 * Tests the force sources, each of which adds its own force to every element of a buffer on the
 * same object. A table checks them one by one against values worked out by hand, and further tests
 * cover adding up, scrolling noise, seeded randomness, zero distances and the number of threads.
 * Because sources add and never clear, a test that runs one twice has to reset the forces itself
 * or count both runs. Some sources also keep or change other state: the noise moves its offset and
 * the line damps velocities.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/jobs.h"
#include "engine/platform/random.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "geometry/math/perlin_utils.h"
#include "physics/forces/force_buffer_force_direction.h"
#include "physics/forces/force_buffer_force_direction_faded.h"
#include "physics/forces/force_buffer_force_direction_from_point.h"
#include "physics/forces/force_buffer_force_flocking.h"
#include "physics/forces/force_buffer_force_line.h"
#include "physics/forces/force_buffer_force_perlin_noise.h"
#include "physics/forces/force_buffer_force_push.h"
#include "physics/forces/force_buffer_force_random.h"
#include "physics/forces/force_buffer_force_surface_tension.h"
#include "physics/forces/force_buffer_force_tangent.h"
#include "physics/forces/force_buffer_force_to_target_faded.h"
#include "physics/forces/force_buffer_force_to_target_simple.h"
#include "physics/forces/force_target_position.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "tests/physics/forces/force_buffer_fixture.h"

namespace kestrune {
namespace {

using Vecs = std::vector<glm::vec2>;

// Make is public here for the set-up lambdas, which reach the fixture through a ForceSources
// reference.
class ForceSources : public testing::ForceBufferFixture {
 public:
  using ForceBufferFixture::Make;
  // An object at p whose Position2D the target sources of holder aim at.
  void AimAt(engine::GameObject& holder, glm::vec2 p) {
    engine::GameObject& target = Make("Target");
    target.AddComponent<Position2D>().position = p;
    // The link goes on the holder, beside the force that uses it, while the position stays on the
    // separate target object.
    holder.AddComponent<ForceBufferForce_ToTarget_PositionSource>().sourceObject = &target;
  }
  // The bodies are placed through their transforms before the rigidbody is added. No test here
  // simulates a step, so they stay where they were put.
  engine::GameObject& BodyGroup(const Vecs& positions) {
    engine::GameObject& group = Make("Pushers");
    auto& bodies = group.AddComponent<Rigidbody2DGroup>();
    for (glm::vec2 p : positions) {
      engine::GameObject& object = engine::GameObject::Create("Pusher", group);
      object.transform().SetPosition({p.x, p.y, 0});
      bodies.bodies.emplace_back(&object.AddComponent<engine::Rigidbody2D>());
    }
    return group;
  }
};

// A new system for each call: state that outlasts a run, such as the noise offset, is held by the
// component.
template <class System>
void RunSystem() {
  System system;
  system.OnUpdate();
}

// Every case needs exactly three elements, because the loop sizes the forces to three. A source
// that aims at another object creates that object in its setUp.
struct SourceCase {
  std::string name;
  // Adds the source (and what it reads) to the buffer's object; returns the system to run.
  std::function<std::function<void()>(ForceSources&, engine::GameObject&)> setUp;
  Vecs positions;
  Vecs forces;               // expected
  Vecs velocities = {};      // given, zero when empty
  Vecs velocitiesAfter = {};  // expected, unchecked when empty
};

TEST_F(ForceSources, EachSourceAddsItsHandComputedForceToEveryElement) {
  const std::vector<SourceCase> cases = {
      {"push falls off from full to none between the radii",
       [](ForceSources& t, engine::GameObject& o) {
         // The default push is 10 up to distance 2 and fades to 0 at 4, so the element 3 away gets
         // half of it, 5, pointing away from the pusher.
         o.AddComponent<ForceBufferForce_Push>().sourceGroupObject = &t.BodyGroup({{0, 0}});
         return std::function<void()>(RunSystem<ForceBufferForce_PushSystem>);
       },
       {{1, 0}, {0, -3}, {4, 0}}, {{10, 0}, {0, -5}, {0, 0}}},
      {"direction at 90 degrees",
       [](ForceSources&, engine::GameObject& o) {
         // Angles are in degrees, counter-clockwise from the x axis, so 90 turns the default force
         // of 100 to +y.
         o.AddComponent<ForceBufferForce_Direction>().angle = 90;
         return std::function<void()>(RunSystem<ForceBufferForce_DirectionSystem>);
       },
       {{0, 0}, {5, 5}, {-3, 1}}, {{0, 100}, {0, 100}, {0, 100}}},
      {"to target faded: a spring whose stiffness follows the distance",
       [](ForceSources& t, engine::GameObject& o) {
         auto& s = o.AddComponent<ForceBufferForce_ToTargetFaded>().settings;
         // The distance picks the stiffness, which then multiplies the offset to the target. {6,
         // 1} is 5 away: stiffness 1 times {-5, 0}. {1, -19} is 20 away, beyond the range, so the
         // stiffness stops at 2 and the force is 2 * 20 = 40.
         s.forceFadeDistance = {0, 10};
         s.forceToPosition = {0, 2};
         t.AimAt(o, {1, 1});
         return std::function<void()>(RunSystem<ForceBufferForce_ToTargetFadedSystem>);
       },
       {{6, 1}, {1, 1}, {1, -19}}, {{-5, 0}, {0, 0}, {0, 40}}},
      {"to target simple: fixed size toward the rectangle's centre",
       [](ForceSources& t, engine::GameObject& o) {
         o.AddComponent<ForceBufferForce_ToTargetSimple>();
         engine::GameObject& area = t.Make("Area");
         // The centre is {1, 1}. From {4, 5} the offset {-3, -4} has length 5, and scaled to the
         // fixed 100 it gives {-60, -80}. The element on the centre has no direction to go and
         // gets 0.
         area.AddComponent<WorldRectangle>().rect = {0, 0, 2, 2};
         o.AddComponent<ForceBufferForce_ToTarget_PositionSource>().sourceObject = &area;
         return std::function<void()>(RunSystem<ForceBufferForce_ToTargetSimpleSystem>);
       },
       {{1, 1}, {4, 5}, {1, 3}}, {{0, 0}, {-60, -80}, {0, -100}}},
      {"tangent swirls counter-clockwise around the source's own position",
       [](ForceSources&, engine::GameObject& o) {
         // At 5 and at 30 from the centre the size is the same 0.1; only the direction turns with
         // the position. The element on the centre has no tangent and gets 0.
         o.AddComponent<ForceBufferForce_Tangent>();
         return std::function<void()>(RunSystem<ForceBufferForce_TangentSystem>);
       },
       {{0, 0}, {5, 0}, {0, -30}}, {{0, 0}, {0, 0.1f}, {0.1f, 0}}},
      {"surface tension from the world origin",
       [](ForceSources&, engine::GameObject& o) {
         // The element at the origin is pushed as well, by {-32, 0}: a zero offset does not mean a
         // zero force for this source.
         o.AddComponent<ForceBufferForce_SurfaceTension>();
         return std::function<void()>(RunSystem<ForceBufferForce_SurfaceTension::Sys>);
       },
       {{0, 0}, {10, 20}, {-5, -12.5f}}, {{-32, 0}, {-64, -64}, {-32, 32}}},
      {"direction faded along and across the default direction",
       [](ForceSources&, engine::GameObject& o) {
         // The offset across the direction changes the strength but not the axis: {0, 20} is still
         // pushed along x.
         o.AddComponent<ForceBufferForce_DirectionFaded>();
         return std::function<void()>(RunSystem<ForceBufferForce_DirectionFaded::Sys>);
       },
       {{5, 0}, {0, 20}, {0, 0}}, {{-32, 0}, {-64, 0}, {0, 0}}},
      {"direction from point pushes away from the line through the centre",
       [](ForceSources& t, engine::GameObject& o) {
         auto& s = o.AddComponent<ForceBufferForce_DirectionFromPoint>();
         engine::GameObject& up = t.Make("Up");
         // The sign of the offset along the direction decides the side. Relative to y = 2, the
         // element at 5 is pushed up, the one at -1 down, and the one exactly on the line gets
         // nothing.
         up.AddComponent<Direction2D>().direction = {0, 1};
         s.directionObject = &up;
         s.center = {0, 2};
         s.force = 5;
         return std::function<void()>(RunSystem<ForceBufferForce_DirectionFromPoint::Sys>);
       },
       {{0, 5}, {3, -1}, {7, 2}}, {{0, 5}, {0, -5}, {0, 0}}},
      {"line pulls each follower toward its predecessor and damps the followers",
       [](ForceSources&, engine::GameObject& o) {
         // The drag decays exponentially: exp(-2 * ln 2 * 0.5) = 0.5, so both followers lose half
         // their velocity. Element 0 has no predecessor and gets neither the pull nor the drag.
         o.AddComponent<ForceBufferForce_Line>().followerDrag = 2 * std::log(2.0f);  // × 0.5 over dt 0.5
         return std::function<void()>(RunSystem<ForceBufferForce_Line::Sys>);
       },
       {{0, 0}, {5, 0}, {12, 0}}, {{0, 0}, {-25, 0}, {-50, 0}}, {{2, 0}, {2, 0}, {0, 4}}, {{2, 0}, {1, 0}, {0, 2}}},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& holder = Make("Crowd");
    ForceBuffer& buffer = Buffer(holder, c.positions, c.velocities);
    buffer.forces.assign(3, glm::vec2(0.0f));
    // setUp only adds components and returns the system; nothing touches the forces until run is
    // called.
    const std::function<void()> run = c.setUp(*this, holder);
    run();
    EXPECT_TRUE(testing::Near(buffer.forces, c.forces));
    // Velocities are compared just for cases that list them, since most sources are checked by
    // their forces alone.
    if (!c.velocitiesAfter.empty()) {
      EXPECT_TRUE(testing::Near(buffer.velocities, c.velocitiesAfter));
    }
    // The next case builds a new holder, and its system would otherwise find this one's components
    // as well.
    engine::DestroyImmediate(holder);
  }
}

TEST_F(ForceSources, SourcesAddToWhatIsThereAndSkipObjectsWithoutBuffer) {
  engine::GameObject& holder = Make("Crowd");
  ForceBuffer& buffer = Buffer(holder, {{0, 0}});
  holder.AddComponent<ForceBufferForce_Direction>().force = 3;
  // The system has to pass over this object without throwing, or the forces of the crowd would
  // never be checked.
  Make("NoBuffer").AddComponent<ForceBufferForce_Direction>();
  buffer.forces[0] = {1, 1};
  RunSystem<ForceBufferForce_DirectionSystem>();
  RunSystem<ForceBufferForce_DirectionSystem>();
  // The starting 1 plus two runs of 3 make 7 along x, the direction of the default angle; y keeps
  // its 1.
  EXPECT_TRUE(testing::Near(buffer.forces, {{7, 1}}));
}

TEST_F(ForceSources, PerlinNoiseScrollsItsOffsetAndReadsNoiseThere) {
  engine::GameObject& holder = Make("Crowd");
  ForceBuffer& buffer = Buffer(holder, {{0, 0}, {1.5f, -2}, {3, 7}});
  auto& noise = holder.AddComponent<ForceBufferForce_PerlinNoise>();
  noise.forceMultiplier = {10, -4};
  noise.noiseState.noiseScale = {2, 0};  // no division by the zero scale: that axis reads 0
  RunSystem<ForceBufferForce_PerlinNoiseSystem>();
  // The offset moves first and the noise is read at the new place, which is why the expected
  // values below contain + 0.5. For the element at x = 1.5 the sample is at (1.5 + 0.5) / 2 = 1.
  // The comparison can be exact because 0.5 is exact in binary.
  EXPECT_EQ(noise.noiseState.noiseOffset, glm::vec2(0.5f, 0.5f));  // speed (1, 1) × dt 0.5
  Vecs expected;
  for (glm::vec2 p : buffer.positions)
    expected.push_back(PerlinUtils::GetVector2({(p.x + 0.5f) / 2, 0}) * glm::vec2(10, -4));
  EXPECT_TRUE(testing::Near(buffer.forces, expected, 1e-6f));
}

TEST_F(ForceSources, RandomStaysInTheScaledDiscAndRepeatsWithTheSeed) {
  engine::GameObject& holder = Make("Crowd");
  ForceBuffer& buffer = Buffer(holder, Vecs(200, glm::vec2(0.0f)));
  holder.AddComponent<ForceBufferForce_Random>().forceMultiplier = 3;
  // Seeding right before the run makes the draws repeatable, so the bounds below hold on every run
  // or on none.
  engine::Random::InitState(7);
  RunSystem<ForceBufferForce_RandomSystem>();
  const Vecs first = buffer.forces;
  float longest = 0;
  for (glm::vec2 f : first) longest = std::max(longest, glm::length(f));
  // The multiplier is the radius of the disc; the small margin covers rounding in the length.
  EXPECT_LE(longest, 3.0f + 1e-5f);
  EXPECT_GT(longest, 2.5f);  // not all squeezed near the centre
  // Without clearing, the second run would add to the first and the lists could not match even
  // with the same seed.
  buffer.forces.assign(200, glm::vec2(0.0f));
  engine::Random::InitState(7);
  RunSystem<ForceBufferForce_RandomSystem>();
  // Compared without a tolerance: the same seed must give the same forces to the last bit.
  EXPECT_EQ(buffer.forces, first);
}

// Every source at once, each with an element and its target at the origin and zero velocities:
// nothing divides by a zero length.
TEST_F(ForceSources, NoSourceWritesANonFiniteValueAtTheOrigin) {
  engine::GameObject& holder = Make("Crowd");
  ForceBuffer& buffer = Buffer(holder, Vecs(3, glm::vec2(0.0f)));
  holder.AddComponent<ForceBufferForce_Push>().sourceGroupObject = &BodyGroup({{0, 0}});
  // A zero scale on both axes would divide by zero if it were used as it stands.
  holder.AddComponent<ForceBufferForce_PerlinNoise>().noiseState.noiseScale = {0, 0};
  holder.AddComponent<ForceBufferForce_Random>();
  holder.AddComponent<ForceBufferForce_Flocking>();
  holder.AddComponent<ForceBufferForce_Direction>();
  holder.AddComponent<ForceBufferForce_ToTargetFaded>();
  holder.AddComponent<ForceBufferForce_ToTargetSimple>();
  holder.AddComponent<ForceBufferForce_Tangent>();
  holder.AddComponent<ForceBufferForce_SurfaceTension>();
  holder.AddComponent<ForceBufferForce_DirectionFaded>();
  holder.AddComponent<ForceBufferForce_DirectionFromPoint>().force = 5;
  holder.AddComponent<ForceBufferForce_Line>();
  // All sources add into the same forces, and a NaN or infinity does not turn finite again by
  // adding to it. One check at the end therefore covers the whole chain.
  RunSystem<ForceBufferForce_PushSystem>();
  RunSystem<ForceBufferForce_PerlinNoiseSystem>();
  RunSystem<ForceBufferForce_RandomSystem>();
  RunSystem<ForceBufferForce_FlockingSystem>();
  RunSystem<ForceBufferForce_DirectionSystem>();
  RunSystem<ForceBufferForce_ToTargetFadedSystem>();
  RunSystem<ForceBufferForce_ToTargetSimpleSystem>();
  RunSystem<ForceBufferForce_TangentSystem>();
  RunSystem<ForceBufferForce_SurfaceTension::Sys>();
  RunSystem<ForceBufferForce_DirectionFaded::Sys>();
  RunSystem<ForceBufferForce_DirectionFromPoint::Sys>();
  RunSystem<ForceBufferForce_Line::Sys>();
  for (int i = 0; i < 3; ++i) {
    // Velocities are checked as well, because the line source damps them in place.
    for (glm::vec2 v : {buffer.forces[i], buffer.velocities[i]}) {
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << "element " << i;
    }
  }
}

// Each element's sum is formed in one job invocation in a fixed order, so the worker count
// cannot change a single bit.
TEST_F(ForceSources, ResultsDoNotDependOnTheNumberOfThreads) {
  engine::GameObject& holder = Make("Crowd");
  holder.AddComponent<ForceBufferForce_Flocking>();
  holder.AddComponent<ForceBufferForce_Tangent>();
  holder.AddComponent<ForceBufferForce_PerlinNoise>();
  // A drag above 0 makes this source change velocities, so the returned pair has something to
  // compare in both halves.
  holder.AddComponent<ForceBufferForce_Line>().followerDrag = 1;
  holder.AddComponent<ForceBufferForce_Push>().sourceGroupObject = &BodyGroup({{1, 1}, {-2, 3}});
  Vecs positions, velocities;
  // Sines and cosines spread the elements over 24 x 18 without a random generator, so the input is
  // the same for both runs.
  for (int i = 0; i < 300; ++i) {
    positions.push_back({std::sin(i * 0.37f) * 12, std::cos(i * 0.11f) * 9});
    velocities.push_back({std::cos(i * 0.5f), std::sin(i * 0.7f)});
  }
  auto runAll = [&](int threads) {
    // Named so that it lives until the lambda returns; a temporary would be gone at the end of
    // this line, before any system ran.
    engine::WorkerLimit limit(threads);
    // The holder keeps its buffer between the runs, so it is refilled here. The velocities have to
    // be put back because the line source changed them.
    ForceBuffer& buffer = Buffer(holder, positions, velocities);
    // The noise system advances this offset on each run, so without the reset the second run would
    // read the noise somewhere else.
    holder.GetComponent<ForceBufferForce_PerlinNoise>()->noiseState = PerlinNoiseState::One;
    RunSystem<ForceBufferForce_PushSystem>();
    RunSystem<ForceBufferForce_PerlinNoiseSystem>();
    RunSystem<ForceBufferForce_FlockingSystem>();
    RunSystem<ForceBufferForce_TangentSystem>();
    RunSystem<ForceBufferForce_Line::Sys>();
    // The pair holds copies, since the other run refills this same buffer.
    return std::make_pair(buffer.forces, buffer.velocities);
  };
  // C++ does not fix which call comes first. Each one resets what it depends on, so either order
  // works.
  EXPECT_EQ(runAll(1), runAll(8));
}

}  // namespace
}  // namespace kestrune
