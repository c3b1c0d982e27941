#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "geometry/components/geometry_systems.h"
#include "lines/base/line_lists.h"
#include "lines/base/lines_base_systems.h"
#include "lines/lines_systems.h"
#include "tests/support/systems_fixture.h"

namespace kestrune::testing {

// Frames that run the line systems at their frame positions (the base line block, the list
// sizes, offsets and tangents, the curve flag reset), with the geometry systems beside them.
class LinesFixture : public SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    StartSystems([](SystemRegistry& registry) {
      RegisterLinesBaseSystems(registry);
      RegisterLinesSystems(registry);
      RegisterGeometrySystems(registry);
    });
  }

  // A line object carrying every per-point list, with the given points.
  engine::GameObject& MakeLine(const std::string& name, std::vector<glm::vec3> points = {}) {
    engine::GameObject& line = Make(name);
    line.AddComponent<LinePositions>().positions = std::move(points);
    line.AddComponent<LineTangents>();
    line.AddComponent<LineLength>();
    line.AddComponent<LineWidth>();
    line.AddComponent<LineNormalOffsets>();
    return line;
  }
};

}  // namespace kestrune::testing
