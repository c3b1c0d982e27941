#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// How an object on a line chooses a branch at either end and is handed over to it.
class LineGraphGroupTransfer : public AutoSystemData<LineGraphGroupTransfer> {
  KESTRUNE_COMPONENT(LineGraphGroupTransfer, AutoSystemData<LineGraphGroupTransfer>)

 public:
  enum class SelectionLockedState : std::int32_t { Open = 0, Locked = 1 };
  // One end's choice: 0 the first open branch, 1 the second, fractions draw in between.
  struct SelectionState {
    float inputOption = 0;              // asked for by input
    float selectedOption = 0;           // shown
    float selectedOptionLockValue = 0;  // taken when the selection locked
    SelectionLockedState lockedState = SelectionLockedState::Open;
  };

  static void DescribeFields(engine::FieldSet<LineGraphGroupTransfer>& f);
  FloatRange transitionRange{4, 5};  // distances beyond an end: locking starts, the move happens
  SelectionState inputSelectionState;
  SelectionState outputSelectionState;

  // UpdateSystems 149, with Position1D, ObjectOnLine and LineGraphSelectionInput: hands over at
  // merges and splits, eases the shown options and moves the object onto the chosen branch.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
    // One end, x the distance of the object beyond it (0 while on the line); dt in seconds. The
    // easing factor 5 dt is capped at 1 so a long frame does not overshoot.
    static void UpdateSelectionState(SelectionState& state, FloatRange range, float x, float dt);
  };
};

// Turns the drag at a line's ends (LineInputState) into the options of the object's transfer.
class LineGraphSelectionInput : public AutoSystemData<LineGraphSelectionInput> {
  KESTRUNE_COMPONENT(LineGraphSelectionInput, AutoSystemData<LineGraphSelectionInput>)

 public:
  static void DescribeFields(engine::FieldSet<LineGraphSelectionInput>& f);
  float tangentDistance = 5;  // branch tangents are read this far from the junction

  // UpdateSystems 148, with ObjectOnLine, PhysicsBody1D and LineGraphGroupTransfer.
  struct Sys : UpdateSystem {
    void OnUpdate() override;

   private:
    std::vector<int> inputs_, outputs_;  // the branches open at the junction, reused
  };
};

// Keeps GraphSwitcher's chosen input and output of a line from the drag at its ends.
class GraphFluidSwitcher : public AutoSystemData<GraphFluidSwitcher> {
  KESTRUNE_COMPONENT(GraphFluidSwitcher, AutoSystemData<GraphFluidSwitcher>)

 public:
  static void DescribeFields(engine::FieldSet<GraphFluidSwitcher>&) {}

  // UpdateSystems 147, with GraphNode, GraphSwitcher and LineInputState on the line.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

struct LineGraphGroupTransferUtils {
  // Moves the object onto newLineObject (an output of its line when isOutput, else an input),
  // shifting its body's position and lastPosition and its Position1D by the same amount.
  static void Transfer(engine::GameObject& objectOnLine, engine::GameObject& newLineObject, bool isOutput);
  // The angle between the directions of a and b in degrees, 0..90 (0 when either is zero).
  static float AngleBetweenLines(glm::vec3 a, glm::vec3 b);
  // The share of the way from option 0 to option 1 that direction d asks for: 0 along tangent0,
  // 1 along tangent1. With d along both (or neither defined) it gives `keep`.
  static float LerpFactor(glm::vec3 tangent0, glm::vec3 tangent1, glm::vec3 d, float keep);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::LineGraphGroupTransfer::SelectionLockedState> {
  static constexpr std::array<std::pair<std::string_view, kestrune::LineGraphGroupTransfer::SelectionLockedState>, 2>
      values{{{"Open", kestrune::LineGraphGroupTransfer::SelectionLockedState::Open},
              {"Locked", kestrune::LineGraphGroupTransfer::SelectionLockedState::Locked}}};
};
