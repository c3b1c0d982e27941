/*
 * Tests the flocking force against small cases worked out by hand and, on crowds of 500, against
 * the plain reference in FlockingThreePasses. The tests go through FlockForces, which builds a
 * flock, runs the system once and returns a copy of the forces. Mind the order inside the braces:
 * weights are alignment, cohesion, separation, while distances are cohesion, alignment,
 * separation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "physics/forces/force_buffer_force_flocking.h"
#include "tests/physics/forces/force_buffer_fixture.h"
#include "tests/physics/forces/flocking_three_passes.h"

namespace kestrune {
namespace {

using Vecs = std::vector<glm::vec2>;

class Flocking : public testing::ForceBufferFixture {
 protected:
  // The system is a local variable so that its neighbours member can still be asked after the
  // update whether the grid was used. The forces are copied before the holder is destroyed,
  // because buffer refers to a component of it. Destroying the holder keeps this flock out of the
  // next call's update.
  Vecs FlockForces(const Vecs& positions, const Vecs& velocities, ForceBufferForce_Flocking::ForceWeights weights,
                   ForceBufferForce_Flocking::ForceDistances distances = {}, bool* usedGrid = nullptr) {
    engine::GameObject& holder = Make("Flock");
    ForceBuffer& buffer = Buffer(holder, positions, velocities);
    auto& flock = holder.AddComponent<ForceBufferForce_Flocking>();
    flock.forceWeights = weights;
    flock.distances = distances;
    ForceBufferForce_FlockingSystem system;
    system.OnUpdate();
    if (usedGrid) *usedGrid = system.neighbours.usedGrid();
    Vecs forces = buffer.forces;
    engine::DestroyImmediate(holder);
    return forces;
  }
  // Only('c', 2) gives {0, 2, 0}; a letter other than a, c or s turns all three passes off.
  static ForceBufferForce_Flocking::ForceWeights Only(char which, float weight = 1) {
    return {which == 'a' ? weight : 0, which == 'c' ? weight : 0, which == 's' ? weight : 0};
  }
};

// Velocities left empty mean elements at rest. Cases that give no distances use the defaults, with
// cohesion reaching to 10 and separation to 3.
struct FlockCase {
  std::string name;
  char pass;  // 'a'lignment, 'c'ohesion, 's'eparation: the only weight that is not 0
  Vecs positions, velocities, forces;
  ForceBufferForce_Flocking::ForceDistances distances = {};
};

TEST_F(Flocking, EachPassAgainstHandComputedValues) {
  // Separation falls linearly from 1 at contact to 0 at distance 3: a gap of 2 weighs (3 - 2) / 3
  // = 1/3. Cohesion of {0, 0} is the mean of {2, 0} and {0, 4}, so {1, 2}. Alignment takes the
  // neighbour's heading {0, 1} at the own speed 1 and subtracts the own velocity {1, 0}, giving
  // {-1, 1}. In the braking case a radius of 1.5 keeps the outer two, 2 apart, from seeing each
  // other, so each follows the middle one alone.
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
  // Each element is pulled 3 * 2 - 6 / 3 = 4 toward the other, hence the opposite signs.
  EXPECT_TRUE(testing::Near(forces, {{3 * 2 - 6.0f / 3, 0}, {-(3 * 2 - 6.0f / 3), 0}}));
  // The alignment example with its default weight of 100.
  EXPECT_TRUE(testing::Near(FlockForces({{0, 0}, {1, 0}}, {{1, 0}, {0, 2}}, {100, 0, 0}), {{-100, 100}, {200, -200}}));
}

TEST_F(Flocking, EmptyAndLargeFlocksStayFinite) {
  EXPECT_TRUE(FlockForces({}, {}, {}).empty());
  Vecs positions, velocities;
  for (int i = 0; i < 5000; ++i) {
    // 100 columns and 50 rows, half a unit apart; i / 100 is an integer division and gives the
    // row.
    positions.push_back({static_cast<float>(i % 100) * 0.5f, static_cast<float>(i / 100) * 0.5f});
    velocities.push_back({std::cos(i * 0.3f), std::sin(i * 0.3f)});
  }
  // Their distance is 0, so normalising the vector between them would put NaN into both forces.
  positions[7] = positions[8];  // two on one spot
  const Vecs forces = FlockForces(positions, velocities, {});
  ASSERT_EQ(forces.size(), 5000u);
  for (glm::vec2 f : forces) ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
}

TEST_F(Flocking, OnePassOverThePairsGivesTheThreePassesForcesOn500Kids) {
  struct Crowd {
    std::string name;
    glm::vec2 size;  // kids spread at random over this rectangle
    ForceBufferForce_Flocking::ForceDistances distances;
    bool grid;        // whether the small radii take the grid
    float tolerance;  // of each force component, relative to 1 + its size; 0: bit for bit
    float snap = 0;   // positions rounded to multiples of this (on cell edges, some on one spot)
    bool straggler = false;  // one kid far off, so the cells are widened
  };
  const ForceBufferForce_Flocking::ForceDistances beach{3, 2, 0.9f};
  const std::vector<Crowd> crowds = {
      {"the default radii over a crowd of 24 x 13: every pair in order", {24, 13}, {}, false, 0},
      {"the default radii on whole units: shared spots, pairs at exactly the radii", {24, 13}, {}, false, 0, 1},
      {"the beach's radii over 40 x 30: the grid", {40, 30}, beach, true, 1e-4f},
      {"on cell edges and on shared spots", {40, 30}, beach, true, 1e-4f, 3},
      {"with a straggler 10,000 away", {40, 30}, beach, true, 1e-4f, 0, true},
      {"radii of 0 and below find nobody", {40, 30}, {0, -2, -1}, false, 0},
  };
  for (const Crowd& crowd : crowds) {
    SCOPED_TRACE(crowd.name);
    // The same seed for each crowd repeats the same draws, so crowds differ by their size, radii,
    // rounding and straggler and not by chance.
    std::mt19937 random(20261220);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Vecs positions, velocities;
    for (int i = 0; i < 500; ++i) {
      glm::vec2 p = glm::vec2(unit(random), unit(random)) * crowd.size - 0.5f * crowd.size;
      // With a snap of 3, 4.4 becomes 3 and 4.6 becomes 6. 3 is also the largest of the beach's
      // radii, so many pairs sit exactly on that limit.
      if (crowd.snap > 0) p = glm::round(p / crowd.snap) * crowd.snap;
      positions.push_back(p);
      velocities.push_back({2 * unit(random) - 1, 2 * unit(random) - 1});
    }
    // Overwritten after the draws, so the other 499 kids keep their places.
    if (crowd.straggler) positions[250] = {1e4f, 1e4f};
    const ForceBufferForce_Flocking::ForceWeights weights{5, 3, 30};
    bool usedGrid = false;
    const Vecs got = FlockForces(positions, velocities, weights, crowd.distances, &usedGrid);
    const Vecs want = testing::FlockingThreePasses(positions, velocities, weights, crowd.distances);
    // Without this check a crowd meant for the grid could pass on the pairwise path and prove
    // nothing about the grid.
    EXPECT_EQ(usedGrid, crowd.grid);
    ASSERT_EQ(got.size(), want.size());
    int differing = 0;
    for (std::size_t i = 0; i < got.size(); ++i)
      for (int axis = 0; axis < 2; ++axis) {
        // A wanted value of 99 at tolerance 1e-4 allows 0.01, and a tolerance of 0 demands equal
        // values. The negated comparison below also counts NaN as a difference. The first three
        // differences are printed and the rest just counted.
        const float allowed = crowd.tolerance * (1 + std::abs(want[i][axis]));
        if (!(std::abs(got[i][axis] - want[i][axis]) <= allowed) && differing++ < 3)
          ADD_FAILURE() << "kid " << i << " axis " << axis << ": " << got[i][axis] << ", the three passes give "
                        << want[i][axis];
      }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace kestrune
