#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics/forces/force_buffer_force_flocking.h"
#include "tests/physics/forces/force_buffer_fixture.h"

namespace kestrune {
namespace {

using Vecs = std::vector<glm::vec2>;

class Flocking : public testing::ForceBufferFixture {
 protected:
  Vecs FlockForces(const Vecs& positions, const Vecs& velocities, ForceBufferForce_Flocking::ForceWeights weights,
                   ForceBufferForce_Flocking::ForceDistances distances = {}) {
    engine::GameObject& holder = Make("Flock");
    ForceBuffer& buffer = Buffer(holder, positions, velocities);
    auto& flock = holder.AddComponent<ForceBufferForce_Flocking>();
    flock.forceWeights = weights;
    flock.distances = distances;
    ForceBufferForce_FlockingSystem system;
    system.OnUpdate();
    Vecs forces = buffer.forces;
    engine::DestroyImmediate(holder);
    return forces;
  }
  static ForceBufferForce_Flocking::ForceWeights Only(char which, float weight = 1) {
    return {which == 'a' ? weight : 0, which == 'c' ? weight : 0, which == 's' ? weight : 0};
  }
};

struct FlockCase {
  std::string name;
  char pass;  // 'a'lignment, 'c'ohesion, 's'eparation: the only weight that is not 0
  Vecs positions, velocities, forces;
  ForceBufferForce_Flocking::ForceDistances distances = {};
};

TEST_F(Flocking, EachPassAgainstHandComputedValues) {
  const std::vector<FlockCase> cases = {
      {"a lone element gets nothing", 'c', {{3, 3}}, {{1, 0}}, {{0, 0}}},
      {"separation: 2 apart weigh 1/3, pointing away", 's', {{0, 0}, {2, 0}}, {}, {{-1.0f / 3, 0}, {1.0f / 3, 0}}},
      {"separation weight grows toward contact", 's', {{0, 0}, {0, 0.75f}}, {}, {{0, -0.75f}, {0, 0.75f}}},
      {"cohesion: toward the neighbours' mean", 'c', {{0, 0}, {2, 0}, {0, 4}},
       {}, {{1, 2}, {-2, 2}, {1, -4}}},
      {"alignment: the neighbour's heading at the own speed", 'a', {{0, 0}, {1, 0}}, {{1, 0}, {0, 2}},
       {{-1, 1}, {2, -2}}},
      {"alignment: headings that cancel out brake", 'a', {{0, 0}, {1, 0}, {-1, 0}}, {{0, 1}, {3, 0}, {-3, 0}},
       {{0, -1}, {-3, 3}, {3, 3}}, {10, 1.5f, 3}},
      {"12 apart are no neighbours", 'c', {{0, 0}, {12, 0}}, {}, {{0, 0}, {0, 0}}},
      {"the neighbour test is strict", 'c', {{0, 0}, {10, 0}}, {}, {{0, 0}, {0, 0}}},
      {"negative distances find no neighbour (no squaring into a positive one)", 'c', {{0, 0}, {2, 0}}, {},
       {{0, 0}, {0, 0}}, {-10, -10, -3}},
      {"a negative alignment distance finds none either", 'a', {{0, 0}, {1, 0}}, {{1, 0}, {0, 2}}, {{0, 0}, {0, 0}},
       {10, -10, 3}},
      {"a negative separation distance pushes nobody", 's', {{0, 0}, {1, 0}}, {}, {{0, 0}, {0, 0}}, {10, 10, -3}},
  };
  for (const FlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Vecs velocities = c.velocities.empty() ? Vecs(c.positions.size(), glm::vec2(0.0f)) : c.velocities;
    EXPECT_TRUE(testing::Near(FlockForces(c.positions, velocities, Only(c.pass), c.distances), c.forces));
  }
}

TEST_F(Flocking, TheWeightsScaleEachPassOfTheSum) {
  // Two at rest 2 apart: cohesion 2 toward, separation 1/3 away, alignment 0.
  const Vecs forces = FlockForces({{0, 0}, {2, 0}}, {{0, 0}, {0, 0}}, {100, 3, 6});
  EXPECT_TRUE(testing::Near(forces, {{3 * 2 - 6.0f / 3, 0}, {-(3 * 2 - 6.0f / 3), 0}}));
  // The alignment example with its default weight of 100.
  EXPECT_TRUE(testing::Near(FlockForces({{0, 0}, {1, 0}}, {{1, 0}, {0, 2}}, {100, 0, 0}), {{-100, 100}, {200, -200}}));
}

TEST_F(Flocking, EmptyAndLargeFlocksStayFinite) {
  EXPECT_TRUE(FlockForces({}, {}, {}).empty());
  Vecs positions, velocities;
  for (int i = 0; i < 5000; ++i) {
    positions.push_back({static_cast<float>(i % 100) * 0.5f, static_cast<float>(i / 100) * 0.5f});
    velocities.push_back({std::cos(i * 0.3f), std::sin(i * 0.3f)});
  }
  positions[7] = positions[8];  // two on one spot
  const Vecs forces = FlockForces(positions, velocities, {});
  ASSERT_EQ(forces.size(), 5000u);
  for (glm::vec2 f : forces) ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
}

}  // namespace
}  // namespace kestrune
