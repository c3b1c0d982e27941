#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The course of a scene where the child turns runners into a stream running the other way:
// open for taps until enough have left, then no more come in; once the source stream is empty
// the scene is finishing, and once the leaving stream is empty too it is finished (the
// FinishedState beside it, when there is one, says so).
class TurningStreamState : public AutoSystemData<TurningStreamState> {
  KESTRUNE_COMPONENT(TurningStreamState, AutoSystemData<TurningStreamState>)

 public:
  enum class State : std::int32_t { Interactive = 0, NoMoreEntering = 1, Finishing = 2, Finished = 3 };
  static void DescribeFields(engine::FieldSet<TurningStreamState>& f);
  engine::Handle<engine::GameObject> sourceGroupObject;   // carry CharacterGroup
  engine::Handle<engine::GameObject> leavingGroupObject;
  engine::Handle<engine::GameObject> leavingCountObject;  // carries the IntValue counting who left
  std::int32_t requiredLeaveCount = 40;
  State state = State::Interactive;

  // UpdateSystems 275: at most one transition per frame.
  struct UpdateStateSystem : SimpleSystem<TurningStreamState> {
    void OnUpdateInstance(TurningStreamState& turning) override;
  };
};

// Turns its object about z by outputAngle while the stream of directionObject runs toward +x
// (or straight up or down), by invertedOutputAngle while it runs toward -x: decorations lean with
// the stream.
class AngleFromStreamDir : public AutoSystemData<AngleFromStreamDir> {
  KESTRUNE_COMPONENT(AngleFromStreamDir, AutoSystemData<AngleFromStreamDir>)

 public:
  static void DescribeFields(engine::FieldSet<AngleFromStreamDir>& f);
  engine::Handle<engine::GameObject> directionObject;  // carries Direction2D
  float outputAngle = 45;           // degrees
  float invertedOutputAngle = -45;  // degrees

  // UpdateSystems 232.
  struct Sys : SimpleSystem<AngleFromStreamDir> {
    void OnUpdateInstance(AngleFromStreamDir& angle) override;
  };
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::TurningStreamState::State> {
  using S = kestrune::TurningStreamState::State;
  static constexpr std::array<std::pair<std::string_view, S>, 4> values{{{"Interactive", S::Interactive},
                                                                        {"NoMoreEntering", S::NoMoreEntering},
                                                                        {"Finishing", S::Finishing},
                                                                        {"Finished", S::Finished}}};
};
