#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "lines/base/line_input_state.h"
#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/simulation/line_simulation.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// A network root carrying LineSimulation, straight lines below it built by hand (every list
// sized to its points) and an input manager whose pointers the tests place.
class FluidInputFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root = &Make("Network");
    network = &root->AddComponent<LineSimulation>();
    input = &Make("Input").AddComponent<InputManager>();
    input->gameObject().AddComponent<InputEventCollection>();
  }

  // A line of `points` points from `from` along +x, spaced 1 apart, of full width `width`, every
  // cell (20000, velocity). Added to the network's lines.
  engine::GameObject& Line(const std::string& name, int points, glm::vec2 from = {0, 0}, float width = 2,
                           float velocity = 1) {
    engine::GameObject& line = engine::GameObject::Create(name, *root);
    auto& positions = line.AddComponent<LinePositions>().positions;
    auto& lengths = line.AddComponent<LineLength>();
    auto& widths = line.AddComponent<LineWidth>().widths;
    auto& tangents = line.AddComponent<LineTangents>().tangents;
    for (int i = 0; i < points; ++i) {
      positions.emplace_back(from.x + static_cast<float>(i), from.y, 0);
      lengths.lengthsAlongLine.push_back(static_cast<float>(i));
      widths.push_back(width);
      tangents.emplace_back(1, 0, 0);
    }
    lengths.length = points > 1 ? static_cast<float>(points - 1) : 0;
    Fluid1D& fluid = line.AddComponent<Fluid1D>();
    fluid.cell.assign(points > 1 ? static_cast<std::size_t>(points - 1) : 0, {20000, velocity});
    fluid.prevCell = fluid.interpolatedCell = fluid.cell;
    fluid.length = lengths.length;
    line.AddComponent<LineInputState>();
    line.AddComponent<InputEventCollection>();
    network->lineObjects.emplace_back(&line);
    return line;
  }

  // A pointer of the input manager at `position` moving at `velocity`.
  engine::GameObject& Pointer(glm::vec2 position, glm::vec2 velocity, bool pressed) {
    engine::GameObject& handle = Make("Pointer" + std::to_string(nextPointer));
    auto& state = handle.AddComponent<InputHandlePositionState>();
    state.position = glm::vec3(position, 0);
    state.velocity = glm::vec3(velocity, 0);
    handle.AddComponent<InputHandlePressedState>().isPointerPressed = pressed;
    input->inputHandleIds.push_back(nextPointer);
    input->inputHandles[nextPointer++] = &handle;
    return handle;
  }
  void ClearPointers() {
    input->inputHandleIds.clear();
    input->inputHandles.clear();
  }

  static std::vector<float> Velocities(engine::GameObject& line) {
    std::vector<float> out;
    for (glm::vec2 cell : line.GetComponent<Fluid1D>()->cell) out.push_back(cell.y);
    return out;
  }
  static std::vector<float> Pressures(engine::GameObject& line) {
    std::vector<float> out;
    for (glm::vec2 cell : line.GetComponent<Fluid1D>()->cell) out.push_back(cell.x);
    return out;
  }

  engine::GameObject* root = nullptr;
  LineSimulation* network = nullptr;
  InputManager* input = nullptr;
  int nextPointer = 0;
};

}  // namespace kestrune::testing
