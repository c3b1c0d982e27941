#include "lines/sound/fluid_1d_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation_sound/game_sound/looping_sound.h"
#include "engine/platform/log.h"
#include "lines/base/line_lists.h"
#include "lines/sound/lines_sound_systems.h"
#include "tests/animation_sound/game_sound/game_sound_fixture.h"

namespace kestrune::testing {
namespace {

// A network of straight lines along x (a point every 10 units from x = 0), a listener, and a
// fluid sound driving a loop, with the game sound systems and the fluid sound in their places.
class Fluid1DSoundTest : public GameSoundFixture {
 protected:
  void AddSystems(SystemRegistry& registry) override {
    GameSoundFixture::AddSystems(registry);
    RegisterLinesSoundSystems(registry);
  }
  void SetUp() override {
    GameSoundFixture::SetUp();
    network = &Make("Network");
    listener = &Make("Listener");
    loopObject = &Make("Loop");
    loop = &loopObject->AddComponent<LoopingSound>();
    loop->sound = Ref(Sound(2, true));
    engine::GameObject& owner = Make("FluidSound");
    owner.AddComponent<Fluid1DGroupTarget>().targetGroup = network;
    sound = &owner.AddComponent<Fluid1DSound>();
    sound->referencePositionObject = listener;
    sound->soundObject = loopObject;
  }

  // A line at height y with one point more than velocities; its cells flow at velocities.
  engine::GameObject& Line(const std::string& name, float y, std::vector<float> velocities) {
    engine::GameObject& line = engine::GameObject::Create(name, *network);
    auto& points = line.AddComponent<LinePositions>().positions;
    auto& lengths = line.AddComponent<LineLength>();
    for (std::size_t i = 0; i <= velocities.size(); ++i) {
      points.emplace_back(10.0f * i, y, 0);
      lengths.lengthsAlongLine.push_back(10.0f * i);
    }
    lengths.length = lengths.lengthsAlongLine.back();
    Fluid1D& fluid = line.AddComponent<Fluid1D>();
    for (float v : velocities) fluid.interpolatedCell.emplace_back(20000, v);
    fluid.cell = fluid.prevCell = fluid.interpolatedCell;
    return line;
  }
  Fluid1DSound::Result Listen(glm::vec3 at) {
    std::vector<const Fluid1D*> fluids;
    return Fluid1DSound::Sys::Listen(*sound, *network, at, fluids);
  }

  engine::GameObject* network = nullptr;
  engine::GameObject* listener = nullptr;
  engine::GameObject* loopObject = nullptr;
  LoopingSound* loop = nullptr;
  Fluid1DSound* sound = nullptr;
};

// Line A along y = 0 (cell 1 flowing at 0.5, backwards at cell 3), line B along y = 20 flowing
// at 1 everywhere. Defaults: 20..10 from the line and along it, speed 0..1. Each line is heard
// by its own distance; the loudest sets the level, the nearest point places the sound.
TEST_F(Fluid1DSoundTest, LevelIsTheLoudestLineAndPositionTheNearestPoint) {
  Line("A", 0, {0, 0.5f, 0, -0.4f});
  engine::GameObject& b = Line("B", 20, {1, 1, 1, 1});
  struct Row {
    std::string name;
    glm::vec3 listener;
    bool bActive;
    glm::vec3 position;
    float level;
  };
  const std::vector<Row> rows = {
      // 15 from A's point at 10: g = 0.5, the flowing cell starts there (factor 1): 0.25.
      {"half faded in", {10, 15, 0}, false, {10, 0, 0}, 0.25f},
      {"too far: silent but placed", {10, 25, 7}, false, {10, 0, 0}, 0},
      // At x = 25: cell 1 starts 15 along the line away (factor 0.5), cell 3 lies 5 away
      // (factor 1) and flows backwards at 0.4: the loudest is 0.4.
      {"along the line", {25, 4, 0}, false, {25, 0, 0}, 0.4f},
      // 15 past A's end (g = 0.5): the last cell, 10 along from the end point, still counts.
      {"past the end", {55, 0, 0}, false, {40, 0, 0}, 0.5f * 0.4f},
      // B is 12 away (g = 0.8) and flows at 1; A is nearer (8) but flows at 0.5.
      {"a farther louder line", {10, 8, 0}, true, {10, 0, 0}, 0.8f},
      // Equally near both: the first line places the sound.
      {"a tie", {10, 10, 0}, true, {10, 0, 0}, 1},
      {"nearer to B", {30, 13, 0}, true, {30, 20, 0}, 1},
      // An inactive line is not part of the network.
      {"B inactive", {30, 13, 0}, false, {30, 0, 0}, 0.4f * 0.7f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    b.SetActive(row.bActive);
    const Fluid1DSound::Result heard = Listen(row.listener);
    EXPECT_TRUE(heard.found);
    EXPECT_NEAR(heard.position.x, row.position.x, 1e-4f);
    EXPECT_NEAR(heard.position.y, row.position.y, 1e-4f);
    EXPECT_EQ(heard.position.z, 0);
    EXPECT_NEAR(heard.level, row.level, 1e-5f);
  }
}

// Lines without points, or not sized yet, neither place the sound nor add to it; a network of
// only such lines is silent and places nothing. NaN cells never reach the level.
TEST_F(Fluid1DSoundTest, EmptyLinesAndBadCellsAreNotHeard) {
  engine::GameObject& empty = Line("Empty", 0, {});
  empty.GetComponent<LinePositions>()->positions.clear();
  empty.GetComponent<LineLength>()->lengthsAlongLine.clear();
  Fluid1DSound::Result heard = Listen({0, 0, 0});
  EXPECT_FALSE(heard.found);
  EXPECT_EQ(heard.level, 0);

  engine::GameObject& unsized = Line("Unsized", 5, {3, 3});
  unsized.GetComponent<Fluid1D>()->interpolatedCell.clear();
  Line("Far", 50, {std::nanf(""), 0.5f});
  heard = Listen({0, 5, 0});
  EXPECT_TRUE(heard.found);
  EXPECT_EQ(heard.position, glm::vec3(0, 5, 0));
  EXPECT_EQ(heard.level, 0);  // Unsized has no cells; Far is beyond the fade-in distance
  heard = Listen({0, 45, 0});
  EXPECT_NEAR(heard.level, 0.5f, 1e-6f);
}

// The cells counted run from the range's start up to, not including, start + length: on a line
// of 41 points over 400 units, 24 units along reach r = 2 points (400 / 41 a step), so from
// point 9..10 the cells 7 to 11 count and cell 12, 20 units along (factor 0.29), does not.
TEST_F(Fluid1DSoundTest, CellRangeLeavesOutItsLastIndex) {
  std::vector<float> velocities(40, 0);
  velocities[12] = 1;
  auto& cells = Line("Long", 0, velocities).GetComponent<Fluid1D>()->interpolatedCell;
  sound->lineDistanceRange = {24, 10};
  EXPECT_EQ(Listen({100, 0, 0}).level, 0);
  cells[12].y = 0;
  cells[11].y = 1;
  EXPECT_NEAR(Listen({100, 0, 0}).level, 1, 1e-6f);
}

// Through the frame: the loop starts (190), then the fluid sound (193) moves it and sets its
// normalized volume and pitch to the level within speedRange; far away it falls silent.
TEST_F(Fluid1DSoundTest, DrivesTheLoopsVolumeAndPitchAndFallsSilentFarAway) {
  Line("A", 0, {0, 0.5f, 0, 0});
  sound->speedRange = {0, 0.5f};
  listener->transform().SetPosition({10, 15, 0});
  Frames(20);
  SoundInstance* playing = loop->soundInstance.get();
  ASSERT_NE(playing, nullptr);
  EXPECT_EQ(loopObject->transform().position(), glm::vec3(10, 0, 0));
  EXPECT_NEAR(playing->normalizedVolume(), 0.5f, 1e-5f);  // level 0.25 of 0..0.5
  EXPECT_NEAR(playing->normalizedPitch(), 0.5f, 1e-5f);
  EXPECT_GT(Level(0.1, 0.2), 0.01f);

  listener->transform().SetPosition({30, 40, 0});
  Frames(20);
  EXPECT_EQ(loopObject->transform().position(), glm::vec3(30, 0, 0));
  EXPECT_NEAR(playing->normalizedVolume(), 0, 1e-6f);
  EXPECT_NEAR(playing->normalizedPitch(), 0, 1e-6f);
  EXPECT_LT(Level(0.3, 0.4), 1e-4f);
}

// A sound whose loop is not playing only moves; scene faults are logged once each, naming the
// object and what is missing, and other sounds go on.
TEST_F(Fluid1DSoundTest, FaultsAreLoggedOnceAndASilentLoopOnlyMoves) {
  Line("A", 0, {1, 1});
  manager->isAudioEnabled = false;
  listener->transform().SetPosition({5, 3, 0});
  Frames(1);
  EXPECT_FALSE(loop->soundInstance);
  EXPECT_EQ(loopObject->transform().position(), glm::vec3(5, 0, 0));

  engine::GameObject& noLoop = Make("NoLoop");
  engine::GameObject& badTarget = Make("NoTarget");
  badTarget.AddComponent<Fluid1DSound>().soundObject = loopObject;
  engine::GameObject& badLoop = Make("BadLoop");
  badLoop.AddComponent<Fluid1DGroupTarget>().targetGroup = network;
  auto& bad = badLoop.AddComponent<Fluid1DSound>();
  bad.referencePositionObject = listener;
  bad.soundObject = &noLoop;
  engine::LogCapture log;
  listener->transform().SetPosition({15, 3, 0});
  Frames(3);
  std::vector<std::string> errors;
  for (const engine::LogLine& line : log.lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  ASSERT_EQ(errors.size(), 2u);
  const std::string all = errors[0] + "\n" + errors[1];
  EXPECT_NE(all.find("'NoTarget': the object has no Fluid1DGroupTarget"), std::string::npos) << all;
  EXPECT_NE(all.find("'BadLoop': its soundObject 'NoLoop' has no LoopingSound"), std::string::npos) << all;
  EXPECT_EQ(loopObject->transform().position(), glm::vec3(15, 0, 0));
}

}  // namespace
}  // namespace kestrune::testing
