#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "lines/base/line_lists.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

using Floats = std::vector<float>;

// Lines whose lists are filled by hand, as the list systems would leave them, for the width and
// offset modifiers to act on.
class LineShapeFixture : public EngineFixture {
 protected:
  // A line with the given widths whose points lie `spacing` apart along it.
  engine::GameObject& Line(const Floats& widths, float spacing = 1, const std::string& name = "Line") {
    engine::GameObject& line = Make(name);
    line.AddComponent<LineWidth>().widths = widths;
    Lengths(line, widths.size(), spacing);
    return line;
  }
  // A line with `count` zero offsets, points `spacing` apart.
  engine::GameObject& OffsetLine(std::size_t count, float spacing = 1) {
    engine::GameObject& line = Make("Line");
    line.AddComponent<LineNormalOffsets>().normalOffsets.assign(count, 0.0f);
    Lengths(line, count, spacing);
    return line;
  }
  static void Lengths(engine::GameObject& line, std::size_t count, float spacing) {
    auto& length = line.AddComponent<LineLength>();
    for (std::size_t i = 0; i < count; ++i) length.lengthsAlongLine.push_back(static_cast<float>(i) * spacing);
    length.length = count ? length.lengthsAlongLine.back() : 0.0f;
  }
  static Floats& Widths(engine::GameObject& line) { return line.GetComponent<LineWidth>()->widths; }
  static Floats& Offsets(engine::GameObject& line) { return line.GetComponent<LineNormalOffsets>()->normalOffsets; }

  template <class System>
  static void Run() {
    System system;
    system.OnUpdate();
  }
};

// Element-wise closeness of two float lists, naming the first element that differs.
inline ::testing::AssertionResult Near(const Floats& got, const Floats& want, float tolerance = 1e-5f) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " elements, expected " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!(std::abs(got[i] - want[i]) <= tolerance))
      return ::testing::AssertionFailure() << "element " << i << " is " << got[i] << ", expected " << want[i];
  return ::testing::AssertionSuccess();
}

}  // namespace kestrune::testing
