/*
 * Steps a turning-stream scene through its states and tilts decorations to suit a stream's
 * direction. The state system reads the leaving count and, depending on the state, one of two
 * character groups; it writes the state and, at the end, the FinishedState beside it. The one step
 * backwards is from NoMoreEntering to Interactive. AngleFromStreamDir::Sys shares nothing with
 * this and works from a Direction2D alone.
 */
#include "lines/streams/turning_stream_state.h"

#include "characters/groups/character_group.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/require.h"
#include "scenes/values/action_state.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void TurningStreamState::DescribeFields(engine::FieldSet<TurningStreamState>& f) {
  using S = TurningStreamState;
  f.Add("sourceGroupObject", &S::sourceGroupObject)
      .Add("leavingGroupObject", &S::leavingGroupObject)
      .Add("leavingCountObject", &S::leavingCountObject)
      .Add("requiredLeaveCount", &S::requiredLeaveCount, engine::NumberRange{0, 1e6})
      .Add("state", &S::state);
}

void AngleFromStreamDir::DescribeFields(engine::FieldSet<AngleFromStreamDir>& f) {
  f.Add("directionObject", &AngleFromStreamDir::directionObject)
      .Add("outputAngle", &AngleFromStreamDir::outputAngle, engine::PhysicsLimits::kAngle)
      .Add("invertedOutputAngle", &AngleFromStreamDir::invertedOutputAngle, engine::PhysicsLimits::kAngle);
}

namespace {

// Goes by the entries in the list: a handle whose character is gone still counts until it is taken
// out.
bool GroupIsEmpty(const engine::Handle<engine::GameObject>& group, const engine::GameObject& owner, const char* field) {
  return RequireComponent<CharacterGroup>(RequireObject(group, owner, field), "TurningStreamState")
      .groupObjects.empty();
}

}  // namespace

// The count is looked up before the switch, so leavingCountObject is needed in every state, even
// those that ignore the count.
void TurningStreamState::UpdateStateSystem::OnUpdateInstance(TurningStreamState& turning) {
  const engine::GameObject& owner = turning.gameObject();
  const std::int32_t count =
      RequireComponent<IntValue>(RequireObject(turning.leavingCountObject, owner, "leavingCountObject"),
                                 "TurningStreamState")
          .value;
  switch (turning.state) {
    case State::Interactive:
      // With the default of 40, a count of 39 keeps the scene open and 40 closes it.
      if (count >= turning.requiredLeaveCount) turning.state = State::NoMoreEntering;
      break;
    case State::NoMoreEntering:
      // Tested before the source group, so an empty source cannot lead to Finishing while the
      // count stands at 0.
      if (count == 0)
        turning.state = State::Interactive;
      else if (GroupIsEmpty(turning.sourceGroupObject, owner, "sourceGroupObject"))
        turning.state = State::Finishing;
      break;
    case State::Finishing:
      if (GroupIsEmpty(turning.leavingGroupObject, owner, "leavingGroupObject")) {
        turning.state = State::Finished;
        // Set only in the frame of this transition. Finished does nothing, so a flag cleared
        // elsewhere is not set again.
        if (auto* finished = turning.GetComponent<FinishedState>()) finished->isFinished = true;
      }
      break;
    case State::Finished: break;
  }
}

void AngleFromStreamDir::Sys::OnUpdateInstance(AngleFromStreamDir& angle) {
  const engine::GameObject& stream = RequireObject(angle.directionObject, angle.gameObject(), "directionObject");
  const glm::vec2 d = RequireComponent<Direction2D>(stream, "AngleFromStreamDir").direction;
  // Sets the rotation outright rather than adding to it. There is no blend: with the defaults, d.x
  // = -0.01 gives -45 and d.x = 0 gives 45.
  angle.gameObject().transform().SetLocalRotationZ(d.x < 0 ? angle.invertedOutputAngle : angle.outputAngle);
}

template void engine::ComponentRegistry::Register<TurningStreamState>();
template void engine::ComponentRegistry::Register<AngleFromStreamDir>();
template void SystemRegistry::Register<TurningStreamState::UpdateStateSystem>(std::string_view);
template void SystemRegistry::Register<AngleFromStreamDir::Sys>(std::string_view);

}  // namespace kestrune
