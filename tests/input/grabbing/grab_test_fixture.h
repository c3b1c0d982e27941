#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/loop/clock.h"
#include "input/grabbing/grabbable.h"
#include "input/grabbing/physical_grabbable.h"
#include "tests/input/input_test_fixture.h"

namespace kestrune::testing {

// Input tests with grabbable discs and touch timelines that count from the next frame.
class GrabTest : public InputTest {
 protected:
  Grabbable& GrabbableDisc(const std::string& name, float x, float y) {
    return Disc(name, x, y).AddComponent<Grabbable>();
  }
  // The grab events of the manager's stream, in order.
  std::vector<std::string> GrabEvents() const {
    std::vector<std::string> out;
    for (const std::string& e : ManagerEvents())
      if (e.find("Grab(") != std::string::npos) out.push_back(e);
    return out;
  }
  static std::string Touch(int id, float x, float y) {
    return R"({"id": )" + std::to_string(id) + R"(, "position": )" + At(x, y) + "}";
  }
  // A touch timeline whose frames count from the next frame (1) on. A finger missing from an
  // entry ends there and is released in the frame after it.
  void Timeline(const std::vector<std::pair<int, std::string>>& frames) {
    std::string text = R"({"frames": [)";
    for (const auto& [frame, touches] : frames) {
      if (text.back() == '}') text += ", ";
      text += R"({"frame": )" + std::to_string(engine::Clock::frameCount() + frame) + R"(, "touches": [)" + touches + "]}";
    }
    Script(text + "]}");
  }
};

}  // namespace kestrune::testing
