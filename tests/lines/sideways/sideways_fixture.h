#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "lines/base/line_lists.h"
#include "lines/sideways/line_normal_physics.h"
#include "lines/sideways/line_normal_simulation.h"
#include "tests/lines/line_network_fixture.h"

namespace kestrune::testing {

using States = std::vector<glm::vec2>;

// A line network whose root also sways (LineNormalSimulation with the default settings), with
// lines along x that carry every list the sideways physics and the touch push read.
class SidewaysFixture : public LineNetworkFixture {
 protected:
  void SetUp() override {
    LineNetworkFixture::SetUp();
    sideways = &root->AddComponent<LineNormalSimulation>();
    sideways->settingsAsset = SidewaysSettings({});
  }

  static engine::AssetRef<NormalPhysicsLineSimulationSettingsAsset> SidewaysSettings(
      const NormalPhysicsLineSimulationSettings& settings) {
    auto asset = std::make_shared<NormalPhysicsLineSimulationSettingsAsset>();
    asset->settings = settings;
    return {asset, "test sideways settings"};
  }

  // A straight line of `points` points from x = 0 to x = length at y = 0, width `width`
  // everywhere, its sideways states all zero.
  engine::GameObject& SwayLine(const std::string& name, int points, float length, float width = 2) {
    engine::GameObject& line = Line(name, points, length);
    auto& positions = line.AddComponent<LinePositions>().positions;
    for (int i = 0; i < points; ++i)
      positions.emplace_back(points > 1 ? length * static_cast<float>(i) / static_cast<float>(points - 1) : 0, 0, 0);
    line.AddComponent<LineTangents>().tangents.assign(static_cast<std::size_t>(points), glm::vec3(1, 0, 0));
    line.AddComponent<LineWidth>().widths.assign(static_cast<std::size_t>(points), width);
    line.AddComponent<LineNormalOffsets>().normalOffsets.assign(static_cast<std::size_t>(points), 0.0f);
    line.AddComponent<LineNormalPhysics>();
    Run<LineNormalPhysics::InitCountFromLineSys>();
    return line;
  }
  static LineNormalPhysics& SwayOf(engine::GameObject& line) { return *line.GetComponent<LineNormalPhysics>(); }
  static std::vector<float>& OffsetsOf(engine::GameObject& line) {
    return line.GetComponent<LineNormalOffsets>()->normalOffsets;
  }

  // The sideways pass of one physics tick (PhysicsSystems 89-96), after the graph is rebuilt.
  void SidewaysPass() {
    Run<LineSimulation_FindLinesSys>();
    Run<GraphNode::Sys>();
    Run<LineNormalPhysics::SwapBuffersSys>();
    Run<LineNormalPhysics::PopulateSimulationData>();
    Run<LineSimulation_CreateSimulationGroupsSystem>();
    Run<LineSimulation_PrepareSimulationBuffersSys>();
    Run<LineNormalPhysics::PhysicsStepSys>();
    Run<LineSimulation_MixSiblingsSystem>();
    Run<LineSimulation_ApplySimulationsSystem>();
    Run<LineSimulation_CleanupSys>();
  }

  LineNormalSimulation* sideways = nullptr;
};

inline ::testing::AssertionResult Near(const States& got, const States& want, float tolerance = 1e-4f) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " states, expected " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!(std::abs(got[i].x - want[i].x) <= tolerance && std::abs(got[i].y - want[i].y) <= tolerance))
      return ::testing::AssertionFailure() << "state " << i << " is (" << got[i].x << ", " << got[i].y
                                           << "), expected (" << want[i].x << ", " << want[i].y << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace kestrune::testing
