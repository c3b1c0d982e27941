/*
 * Starts a wave when the sibling ActionState asks for one and reports its end through that same
 * component. Each update branches on the state: Idle does nothing, Running polls the wave's
 * actionWaveData, and any other state counts as a request, which gathers target, start point and
 * angle for WaveUtils::CreateWave. The counts are raised together with the state switches.
 */
#include "mechanics/interactions/waves/action_create_wave.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include <glm/trigonometric.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/positions/position_2d.h"
#include "mechanics/interactions/waves/wave_component.h"
#include "scenes/values/action_state.h"

namespace kestrune {

void Action_CreateWave::DescribeFields(engine::FieldSet<Action_CreateWave>& f) {
  f.Add("waveObject", &Action_CreateWave::waveObject);
}

void Action_CreateWave::Sys::OnUpdateInstance(Action_CreateWave& action) {
  auto* state = action.GetComponent<ActionState>();
  if (!state) throw std::runtime_error(fmt::format("Action_CreateWave on '{}' has no ActionState beside it", action.name()));
  if (state->state == ActionState::State::Idle) return;
  engine::GameObject* waveObject = action.waveObject.get();
  auto* wave = waveObject ? waveObject->GetComponent<WaveComponent>() : nullptr;
  if (!wave)
    throw std::runtime_error(
        fmt::format("Action_CreateWave on '{}': waveObject carries no WaveComponent", action.name()));
  if (state->state == ActionState::State::Running) {
    // Waits on the whole list, so entries another wave put on the same object also keep the action
    // Running.
    if (!wave->actionWaveData.empty()) return;
    state->state = ActionState::State::Idle;
    ++state->finishCount;
    return;
  }
  const auto* aim = action.GetComponent<ActionTarget>();
  engine::GameObject* target = aim ? aim->targetObject.get() : nullptr;
  if (!target) return;  // asked again next frame
  const auto* position = action.GetComponent<Position2D>();
  const glm::vec2 start = position ? position->position : glm::vec2(0.0f);
  const auto* direction = action.GetComponent<Direction2D>();
  // Degrees counter-clockwise from +x, which GetDelays turns back into radians: direction (0, 1)
  // gives 90.
  const float angle = direction ? glm::degrees(std::atan2(direction->direction.y, direction->direction.x)) : 0.0f;
  WaveUtils::CreateWave(*wave, *target, start, angle);
  // Set even when CreateWave found no targets; the next update then sees an empty list and
  // finishes the action.
  state->state = ActionState::State::Running;
  ++state->startCount;
}

template void engine::ComponentRegistry::Register<Action_CreateWave>();
template void SystemRegistry::Register<Action_CreateWave::Sys>(std::string_view);

}  // namespace kestrune
