/*
 * Checks when a wave reaches its targets and how those times become queued entries. The delay
 * components on the wave's own object decide the shape, so each test builds a wave, adds the
 * components it wants and compares numbers. Raw delays are read through GetDelays in target order,
 * while CreateWave puts entries on the wave, due at the current clock time plus the delay.
 */
#include "mechanics/interactions/waves/wave_component.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class WaveDelaysTest : public testing::EngineFixture {
 protected:
  WaveComponent& Wave() { return Make("Wave").AddComponent<WaveComponent>(); }
  // Children are created in the order of the points and Delays walks them in that order, so
  // expected value i belongs to point i.
  engine::GameObject& Row(std::initializer_list<glm::vec2> points) {
    engine::GameObject& row = Make("Row");
    for (glm::vec2 p : points) engine::GameObject::Create("Kid", row).transform().SetPosition({p.x, p.y, 0});
    return row;
  }
  static std::vector<float> Delays(const WaveComponent& wave, engine::GameObject& row, glm::vec2 source, float angle) {
    std::vector<engine::GameObject*> targets;
    for (engine::GameObject* child : row.children()) targets.push_back(child);
    std::vector<float> delays;
    WaveUtils::GetDelays(wave, targets, delays, source, angle);
    return delays;
  }
};

// Each shape of delay against values worked out by hand.
TEST_F(WaveDelaysTest, EachShapeGivesTheHandComputedDelays) {
  engine::GameObject& row = Row({{0, 0}, {1, 0}, {12, 0}, {10, 5}, {0, 10}, {-10, 0}});
  struct Case {
    std::string name;
    glm::vec2 source;
    float angle;
    std::vector<float> delays;
  };
  // From a point at speed 50 with 2 immediate: max(0, |p - s| - 2) / 50.
  // Chain at speed 10 from (10, 0): (10, 5) after 0.5 s, (0, 10) after 1 s, (-10, 0) after 2 s.
  // Linear along +x at speed 10 with 2 immediate: max(0, x - 2) / 10.
  const Case cases[] = {
      {"point", {0, 0}, 0, {0, 0, 0.2f, (std::sqrt(125.0f) - 2) / 50, 8.0f / 50, 8.0f / 50}},
      {"chain", {10, 0}, 0, {1, 0.9f, 0.2f, 0.5f, 1, 2}},
      {"chain from the origin", {0, 0}, 0, {0, 0, 0, 0, 0, 0}},
      {"linear", {0, 0}, 0, {0, 0, 1, 0.8f, 0, 0}},
      {"linear inverted", {0, 0}, 0, {1, 1, 0, 0.2f, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveComponent& wave = Wave();
    // The case name picks the components, so renaming a row can change what it tests. No speed or
    // distance is set here: the 50, 10 and 2 behind the expected values are the components'
    // defaults.
    if (c.name == "point") {
      wave.gameObject().AddComponent<WaveDelayFromPoint>();
      wave.gameObject().AddComponent<WaveDelayImmediateInteractionDistance>();
    }
    if (c.name.starts_with("chain")) wave.gameObject().AddComponent<WaveDelayChainReaction>();
    if (c.name.starts_with("linear")) {
      wave.gameObject().AddComponent<WaveDelayLinear>();
      wave.gameObject().AddComponent<WaveDelayImmediateInteractionDistance>();
    }
    // The expected values are the largest linear delay minus each one: with a maximum of 1, the
    // target at (10, 5) goes from 0.8 to 0.2.
    if (c.name == "linear inverted") wave.gameObject().AddComponent<WaveDelayInverter>();
    const std::vector<float> delays = Delays(wave, row, c.source, c.angle);
    ASSERT_EQ(delays.size(), c.delays.size());
    for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(delays[i], c.delays[i], 1e-5f) << i;
  }
}

// Entries are appended in time order and ranked; without settings all are due at once.
TEST_F(WaveDelaysTest, AWaveAppendsItsTargetsByTimeAndRanksThem) {
  engine::GameObject& row = Row({{5, 0}, {1, 0}, {3, 0}});
  WaveComponent& plain = Wave();
  WaveUtils::CreateWave(plain, row, {0, 0}, 0);
  ASSERT_EQ(plain.actionWaveData.size(), 3u);
  for (const WaveData& d : plain.actionWaveData) {
    EXPECT_EQ(d.time, engine::Clock::time());
    EXPECT_EQ(d.totalCountInWave, 3);
  }
  WaveComponent& linear = Wave();
  // At speed 1 the delay in seconds equals x, so children made at 5, 1 and 3 must come out as 1,
  // 3, 5 with ranks 0 to 2.
  linear.gameObject().AddComponent<WaveDelayLinear>().speed = 1;
  WaveUtils::CreateWave(linear, row, {0, 0}, 0);
  std::vector<std::string> order;
  for (const WaveData& d : linear.actionWaveData)
    order.push_back(std::to_string(static_cast<int>(d.targetObject->transform().position().x)) + ":" +
                    std::to_string(d.idInWave));
  EXPECT_EQ(order, (std::vector<std::string>{"1:0", "3:1", "5:2"}));
  EXPECT_NEAR(linear.actionWaveData[2].time - engine::Clock::time(), 5, 1e-5f);
}

// A list source names the targets; a wave over more than 10,000 is cut there with one warning.
TEST_F(WaveDelaysTest, AHugeWaveIsCutWithOneWarning) {
  engine::LogCapture log;
  engine::GameObject& crowd = Make("Crowd");
  auto& list = crowd.AddComponent<WaveObjectList>();
  engine::GameObject& kid = Make("Kid");
  // One object repeated is enough to pass the limit: each listing counts as a target, and
  // duplicates are not merged.
  list.targetObjects.assign(WaveUtils::kMaxTargets + 5, engine::Handle<engine::GameObject>(&kid));
  WaveComponent& wave = Wave();
  WaveUtils::CreateWave(wave, crowd, {0, 0}, 0);
  // The second wave appends to the first and is cut again, giving twice the limit, yet adds no
  // second warning.
  WaveUtils::CreateWave(wave, crowd, {0, 0}, 0);
  EXPECT_EQ(wave.actionWaveData.size(), 2u * WaveUtils::kMaxTargets);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace kestrune
