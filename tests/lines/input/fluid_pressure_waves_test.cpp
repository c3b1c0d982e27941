#include "lines/input/fluid_pressure_waves.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/frame_tick/physics_time.h"
#include "tests/lines/input/fluid_input_fixture.h"

namespace kestrune::testing {
namespace {

using Floats = std::vector<float>;
constexpr float kPi = 3.1415927f;

// One-second ticks, so that a wave adds its amplitude times the sine of its phase.
class FluidPressureWavesTest : public FluidInputFixture {
 protected:
  void SetUp() override {
    FluidInputFixture::SetUp();
    PhysicsTime::dt = 1;
    pump = &Make("Pump");
    pump->AddComponent<Fluid1DGroupTarget>().targetGroup = root;
  }
  void TearDown() override {
    PhysicsTime::dt = 0;
    FluidInputFixture::TearDown();
  }
  static void ExpectAdded(engine::GameObject& line, const Floats& added) {
    const Floats pressures = Pressures(line);
    ASSERT_EQ(pressures.size(), added.size());
    for (std::size_t k = 0; k < added.size(); ++k) EXPECT_NEAR(pressures[k] - 20000, added[k], 2e-3) << k;
  }
  template <class Waves>
  std::string TickError(Waves& waves) {
    try {
      typename Waves::Sys().OnUpdateInstance(waves);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  engine::GameObject* pump = nullptr;
};

// The phases move first (a quarter and an eighth of a turn): +100 x sin(pi/2) and
// 10 x sin(-pi/2) on every cell of every active line below the target, however deep.
TEST_F(FluidPressureWavesTest, UniformPulseRaisesEveryCellOfEveryActiveLineTogether) {
  auto& waves = pump->AddComponent<FluidPressureWaves>();
  waves.forces = {{0, 0.25f, 100}, {-kPi, 0.25f, 10}};
  engine::GameObject& top = Line("Top", 4);
  engine::GameObject& folder = engine::GameObject::Create("Folder", *root);
  engine::GameObject& deep = Line("Deep", 3);
  deep.SetParent(&folder);
  engine::GameObject& hidden = Line("Hidden", 3);
  hidden.SetActive(false);
  Line("Point", 1);
  ASSERT_EQ(TickError(waves), "");
  EXPECT_NEAR(waves.forces[0].position, kPi / 2, 1e-6);
  EXPECT_NEAR(waves.forces[1].position, -kPi / 2, 1e-6);
  ExpectAdded(top, Floats(3, 90));
  ExpectAdded(deep, Floats(2, 90));
  ExpectAdded(hidden, Floats(2, 0));
}

// Wavelength 4 on cells of size 1, the phase moved on by 1: a line starting 1 along the
// network carries sin(k pi / 2); one starting at 3 is half a wave further on.
TEST_F(FluidPressureWavesTest, TravellingWaveFollowsEachLinesStartOffset) {
  auto& waves = pump->AddComponent<FluidPressureWavesOld>();
  waves.speed = 1;
  waves.size = 4;
  waves.pressure = 10;
  engine::GameObject& first = Line("First", 5);
  first.AddComponent<LineStartOffset>().offset = 1;
  engine::GameObject& second = Line("Second", 5);
  second.AddComponent<LineStartOffset>().offset = 3;
  ASSERT_EQ(TickError(waves), "");
  EXPECT_FLOAT_EQ(waves.position, 1);
  ExpectAdded(first, {0, 10, 0, -10});
  ExpectAdded(second, {0, -10, 0, 10});
}

// A line of length 10 with a wanted wavelength of 4 carries 2 waves (2.5 rounds to even) of
// length 5; a line of length 1 carries none and pulses as one. The phase is a quarter wave.
TEST_F(FluidPressureWavesTest, WholeWavePulseFitsAWholeNumberOfWavesOnEachLine) {
  auto& waves = pump->AddComponent<FluidPressureWavesSynchronized>();
  waves.speed = 0.25f;
  waves.size = 4;
  waves.pressure = 10;
  engine::GameObject& longLine = Line("Long", 11);
  engine::GameObject& shortLine = Line("Short", 2);
  ASSERT_EQ(TickError(waves), "");
  const float c1 = 3.0901699f, c2 = -8.0901699f;  // 10 cos(2 pi / 5), 10 cos(4 pi / 5)
  ExpectAdded(longLine, {10, c1, c2, c2, c1, 10, c1, c2, c2, c1});
  ExpectAdded(shortLine, {10});
}

// Without a target the waves hold still; a line without cells is passed over.
TEST_F(FluidPressureWavesTest, NothingMovesWithoutATarget) {
  auto& waves = pump->AddComponent<FluidPressureWavesOld>();
  waves.speed = 1;
  engine::GameObject& line = Line("Line", 3);
  line.AddComponent<LineStartOffset>();
  pump->GetComponent<Fluid1DGroupTarget>()->targetGroup = nullptr;
  ASSERT_EQ(TickError(waves), "");
  EXPECT_EQ(waves.position, 0);
  ExpectAdded(line, {0, 0});
}

TEST_F(FluidPressureWavesTest, SceneFaultsAreNamed) {
  struct Row {
    std::string name;
    std::function<std::string()> tick;
    std::string message;
  };
  auto& old = pump->AddComponent<FluidPressureWavesOld>();
  auto& synchronized = pump->AddComponent<FluidPressureWavesSynchronized>();
  auto& uniform = pump->AddComponent<FluidPressureWaves>();
  const std::vector<Row> rows = {
      {"a travelling wave of no length",
       [&] {
         old.size = 0;
         return TickError(old);
       },
       "FluidPressureWavesOld on Pump: size must be greater than 0"},
      {"a whole wave of negative length",
       [&] {
         synchronized.size = -1;
         return TickError(synchronized);
       },
       "FluidPressureWavesSynchronized on Pump: size must be greater than 0"},
      {"a travelling wave on a line without a start offset", [&] { Line("Loose", 3); return TickError(old); },
       "FluidPressureWavesOld on Loose needs a LineStartOffset"},
      {"a line without a fluid",
       [&] {
         engine::GameObject::Create("Dry", *root).AddComponent<LinePositions>();
         return TickError(uniform);
       },
       "FluidPressureWaves on Dry needs a Fluid1D"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_NE(row.tick().find(row.message), std::string::npos);
    old.size = synchronized.size = 1;
  }
}

}  // namespace
}  // namespace kestrune::testing
