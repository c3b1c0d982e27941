/*
 * Checks how objects riding on a line change its widths through a pressure curve, and how that
 * curve is loaded. Each width test builds a line of uniform width, puts riders on it and runs one
 * frame: the simulation groups are updated first, then the bulge pass. The results are read
 * straight from the line's width list, where the index equals the distance along the line.
 */
#include "lines/objects/line_bulge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "tests/lines/objects/objects_on_lines_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {
namespace {

using Mode = LineBulgeObject::Mode;

class LineBulge : public ObjectsOnLinesFixture {
 protected:
  engine::GameObject& Bulging(engine::GameObject& line, float position, Mode mode) {
    engine::GameObject& kid = Rider("Kid", line, position);
    auto& bulge = kid.AddComponent<LineBulgeObject>();
    bulge.pressureCurveAsset = {curve, "default"};
    bulge.mode = mode;
    return kid;
  }
  static std::vector<float>& Widths(engine::GameObject& line) { return line.GetComponent<LineWidth>()->widths; }
  engine::GameObject& Tube(float width) {
    engine::GameObject& line = Line("L", 10);  // a point every unit
    line.AddComponent<LineWidth>().widths.assign(11, width);
    return line;
  }
  static void Frame() {
    Run<ObjectOnLineSimulationGroup::UpdateSimulationGroupsSys>();
    Run<ObjectOnLineBulgeSystem_Update>();
  }
  std::shared_ptr<LineBulgeCurve> curve = std::make_shared<LineBulgeCurve>();
};

TEST_F(LineBulge, DefaultCurveRaisesTheWidthFromTheObjectOn) {
  engine::GameObject& line = Tube(1);
  Bulging(line, 4, Mode::Max);
  Frame();
  const auto& w = Widths(line);
  for (int i = 0; i <= 4; ++i) EXPECT_FLOAT_EQ(w[static_cast<std::size_t>(i)], 1) << i;
  for (int i = 5; i <= 10; ++i) EXPECT_FLOAT_EQ(w[static_cast<std::size_t>(i)], 3) << i;  // at the range end
}

TEST_F(LineBulge, ModesMergeInTheOrderAlongTheLine) {
  struct Row {
    const char* name;
    Mode first, second;
    float at6;
  };
  // The rows fit a bump of 3 at point 6 over a width of 1: 1 + 3 + 3 = 7, then min(1 + 3, 3) = 3,
  // then max(1, 3) = 3. Taking the minimum first would give min(1, 3) + 3 = 4, so the second row
  // tells the order apart.
  const Row rows[] = {{"two adds add both bumps", Mode::Add, Mode::Add, 7},
                      {"min after add sees the added width", Mode::Add, Mode::Min, 3},
                      {"max of a bump over the width", Mode::Max, Mode::Max, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject& line = Tube(1);
    engine::GameObject& a = Bulging(line, 2, row.first);
    engine::GameObject& b = Bulging(line, 2, row.second);
    Frame();
    EXPECT_FLOAT_EQ(Widths(line)[6], row.at6);
    engine::Destroy(line);
    engine::Destroy(a);
    engine::Destroy(b);
    RunFrames(1);
  }
}

TEST_F(LineBulge, LineWithoutBulgesKeepsItsWidths) {
  engine::GameObject& line = Tube(1.5f);
  Rider("Plain", line, 5);
  Frame();
  for (float w : Widths(line)) EXPECT_FLOAT_EQ(w, 1.5f);
}

TEST_F(LineBulge, CurveFileNeedsAKey) {
  TempFolder folder;
  engine::Resources::SetRoot(folder.path().string());
  const std::string path = (folder.path() / "bulge.json").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load reads it.
  std::ofstream(path) << R"({"pressureCurve": {"keys": []}})";
  EXPECT_THROW(LineBulgeCurve::LoadAsset("bulge.json"), std::exception);
  std::ofstream(path) << R"({"pressureCurve": {"keys": [{"time": -1, "value": 0}, {"time": 1, "value": 2}]}})";
  const auto loaded = LineBulgeCurve::LoadAsset("bulge.json");
  EXPECT_FLOAT_EQ(loaded->pressureCurveRange.min, -1);
  EXPECT_FLOAT_EQ(loaded->Read(5), 2);  // beyond the range: the last sample
}

}  // namespace
}  // namespace kestrune::testing
