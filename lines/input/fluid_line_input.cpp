/*
 * Lets pointers drag the fluid in a network's lines. Each frame the update clears the two output
 * flags, then takes every line that ReadLine accepts and passes it to Touch with each usable
 * pointer. Touch finds the nearest point on the line, weighs the effect by the distance from the
 * line (Closeness) and along it (Influence), and blends the y of the cells towards the pointer's
 * velocity. Pointers act one after another, so a later one starts from the cells an earlier one
 * left.
 */
#include "lines/input/fluid_line_input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_input_state.h"
#include "lines/base/line_length_utils.h"
#include "lines/base/line_lerp_utils.h"
#include "lines/base/line_lists.h"
#include "lines/base/line_positions_utils.h"
#include "lines/base/line_width_utils.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/input/fluid_group_lines.h"

namespace kestrune {

namespace {

constexpr const char* kName = "FluidLineInput";

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// One pointer of this frame, read once.
struct Pointer {
  glm::vec2 position;
  glm::vec2 velocity;  // capped at maxVelocity
  bool pressed;
};

// The lists of a line that the touch reads, or null parts while it has no cells or its lists
// are not yet sized to its points (the frame systems size them during the frame).
struct TouchedLine {
  Fluid1D* fluid = nullptr;
  const LinePositions* positions = nullptr;
  const LineLength* length = nullptr;
  const LineWidth* width = nullptr;
  const LineTangents* tangents = nullptr;
  LineInputState* state = nullptr;
};

// False means the line is skipped this frame. There must be one more point than cells: 10 cells
// need exactly 11 positions and at least 11 lengths, widths and tangents, because Touch indexes
// the tangents by cell without a check of its own. LineInputState is optional and may stay null.
bool ReadLine(engine::GameObject& object, TouchedLine& line) {
  line.fluid = object.GetComponent<Fluid1D>();
  if (!line.fluid || line.fluid->cellCount() == 0) return false;
  line.positions = &RequireLineComponent<LinePositions>(object, kName);
  line.length = &RequireLineComponent<LineLength>(object, kName);
  line.width = &RequireLineComponent<LineWidth>(object, kName);
  line.tangents = &RequireLineComponent<LineTangents>(object, kName);
  line.state = object.GetComponent<LineInputState>();
  const std::size_t points = line.positions->positions.size();
  return points == line.fluid->cell.size() + 1 && line.length->lengthsAlongLine.size() >= points &&
         line.width->widths.size() >= points && line.tangents->tangents.size() >= points;
}

// An infinite maxLength, the default of maxVelocity, leaves v as it is. Otherwise the direction is
// kept: (6, 8) has length 10, so a cap of 5 gives (3, 4).
glm::vec2 CapLength(glm::vec2 v, float maxLength) {
  const float length = glm::length(v);
  return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

void Touch(FluidLineInput& input, TouchedLine& line, const Pointer& pointer) {
  const auto& points = line.positions->positions;
  const LineSegmentInfo info =
      LinePositionsUtils::GetClosestPointLerpData(points, glm::vec3(pointer.position, 0));
  const float along = LineLerpUtils::Lerp(line.length->lengthsAlongLine, info);
  const glm::vec2 closest = glm::vec2(LineLerpUtils::LerpUnclamped(points, info));
  const float halfWidth = LineWidthUtils::GetWidth(*line.width, info) / 2;
  const float closeness =
      FluidLineInputUtils::Closeness(glm::length(closest - pointer.position), halfWidth, input.widthPadding);
  // Written as a negation so that a NaN closeness returns too. A hovering pointer gets as far as
  // handleIsClose; moving cells takes a press.
  if (!(closeness > 0)) return;
  input.handleIsClose = true;
  if (!pointer.pressed) return;
  input.closeHandleIsPressed = true;

  Fluid1D& fluid = *line.fluid;
  const int cells = fluid.cellCount();
  const float reach = std::max(input.influenceRange.min, input.influenceRange.max);
  const LineLengthUtils::CellRange range = LineLengthUtils::GetCellRange(fluid.length, cells, info.id1, info.id2, reach);
  const float cellSize = Fluid1DUtils::GetCellSize(fluid);
  // The last index is included: start 3 and length 4 visit cells 3 to 7.
  const int first = range.start, last = range.start + range.length;
  for (int k = first; k <= last; ++k) {
    const float distance = std::abs(cellSize * static_cast<float>(k) - along);
    // Clamped so that a large influenceMultiplier cannot push a cell past the wanted velocity.
    // Closeness 0.5, influence 0.5 and multiplier 2 make a weight of 0.5, which takes a cell from
    // 0 to 2 when 4 is wanted.
    const float weight =
        Clamp01(closeness * FluidLineInputUtils::Influence(distance, input.influenceRange) * input.influenceMultiplier);
    const glm::vec3 tangent = line.tangents->tangents[static_cast<std::size_t>(k)];
    glm::vec2& cell = fluid.cell[static_cast<std::size_t>(k)];
    // Just the part of the drag along the tangent counts. A drag straight across the line wants 0
    // and so slows the cell.
    const float wanted = glm::dot(pointer.velocity, glm::vec2(tangent));
    cell.y += (wanted - cell.y) * weight;
  }
  if (line.state) {
    // Stores the whole capped pointer velocity, not its part along the line. It is enough that the
    // cell range takes in the end cell, whatever weight that cell got; a later pointer reaching
    // the same end overwrites the value.
    if (first == 0) line.state->startInputVelocity = pointer.velocity;
    if (last == cells - 1) line.state->endInputVelocity = pointer.velocity;
  }
}

}  // namespace

void FluidLineInput::DescribeFields(engine::FieldSet<FluidLineInput>& f) {
  // The wrapper below changes f.out().back(), the entry just added, so it has to stay between this
  // Add and the next one.
  f.Add("influenceRange", &FluidLineInput::influenceRange, {0, 1e6});
  // A range the other way round is refused with the file; one set so from code fails in Sys.
  f.out().back().read = [read = std::move(f.out().back().read)](void* target, const nlohmann::json& value,
                                                                engine::LoadContext& ctx) {
    read(target, value, ctx);
    const FloatRange& r = static_cast<FluidLineInput*>(target)->influenceRange;
    if (r.min > r.max) ctx.Fail(fmt::format("min {} is above max {}", r.min, r.max));
  };
  f.Add("widthPadding", &FluidLineInput::widthPadding, {0, 1e6})
      .Add("maxVelocity", &FluidLineInput::maxVelocity, {0, 1e9})
      .Add("influenceMultiplier", &FluidLineInput::influenceMultiplier, {0, 1e6});
}

// Half width 1 and padding 0.5 at distance 1.25 give (1 + 0.5 - 1.25) / 0.5 = 0.5. A padding of 0
// is handled first because it would be the divisor.
float FluidLineInputUtils::Closeness(float distance, float halfWidth, float padding) {
  if (padding <= 0) return distance <= halfWidth ? 1.0f : 0.0f;
  return Clamp01((halfWidth + padding - distance) / padding);
}

// For a range of 1 to 3, distance 2 gives 1 - 0.5 = 0.5. An empty span would divide by zero, so it
// becomes a step at min.
float FluidLineInputUtils::Influence(float distance, FloatRange range) {
  const float span = range.max - range.min;
  if (!(span > 0)) return distance <= range.min ? 1.0f : 0.0f;
  return 1 - Clamp01((distance - range.min) / span);
}

void FluidLineInput::Sys::OnUpdateInstance(FluidLineInput& input) {
  // Cleared ahead of the throw and the returns below, so a missing network or manager cannot leave
  // last frame's flags set. From here on, Touch can only raise them.
  input.handleIsClose = false;
  input.closeHandleIsPressed = false;
  if (input.influenceRange.min > input.influenceRange.max)
    throw std::runtime_error(std::string(kName) + " on " + input.gameObject().name() +
                             ": influenceRange min must not exceed max");
  LineSimulation* network = TargetNetworkOf(input, kName);
  const InputManager* manager = FirstInstance<InputManager>::Object();
  if (!network || !manager) return;
  for (const auto& handle : network->lineObjects) {
    engine::GameObject* object = handle.get();
    TouchedLine line;
    if (!object || !ReadLine(*object, line)) continue;
    for (int id : manager->inputHandleIds) {
      const auto found = manager->inputHandles.find(id);
      engine::GameObject* pointerObject = found != manager->inputHandles.end() ? found->second.get() : nullptr;
      if (!pointerObject) continue;
      const auto& position = RequireLineComponent<InputHandlePositionState>(*pointerObject, kName);
      const auto& pressed = RequireLineComponent<InputHandlePressedState>(*pointerObject, kName);
      const Pointer pointer{glm::vec2(position.position), CapLength(glm::vec2(position.velocity), input.maxVelocity),
                            pressed.IsPointerPressed()};
      // A pointer that is not (yet) a place must not spread NaN into the cells.
      if (!std::isfinite(pointer.position.x) || !std::isfinite(pointer.position.y) ||
          !std::isfinite(pointer.velocity.x) || !std::isfinite(pointer.velocity.y))
        continue;
      Touch(input, line, pointer);
    }
  }
}

template void engine::ComponentRegistry::Register<FluidLineInput>();
template void SystemRegistry::Register<FluidLineInput::Sys>(std::string_view);

}  // namespace kestrune
