#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "lines/sideways/normal_physics_line_simulation_settings.h"

namespace kestrune {

class LineNormalOffsets;

// The sideways sway of a line: one small mass on a spring per segment. The three lists have the
// line's point count - 1 states (none for a line of fewer than two points); prevState and
// currState are the last two physics ticks and change roles every tick.
class LineNormalPhysics : public AutoSystemData<LineNormalPhysics> {
  KESTRUNE_COMPONENT(LineNormalPhysics, AutoSystemData<LineNormalPhysics>)

 public:
  // One segment's state; the lists store it as a 2-float vector (x position, y velocity) so the
  // line simulation's groups can carry it.
  struct State {
    float position = 0;  // sideways offset, world units
    float velocity = 0;  // world units per second
    State() = default;
    State(float x, float v) : position(x), velocity(v) {}
    explicit State(glm::vec2 v) : position(v.x), velocity(v.y) {}
    operator glm::vec2() const { return {position, velocity}; }
  };

  static void DescribeFields(engine::FieldSet<LineNormalPhysics>&) {}
  std::vector<glm::vec2> prevState;
  std::vector<glm::vec2> currState;
  std::vector<glm::vec2> interpolatedState;  // per-frame blend of the two, added to the offsets

  int stateCount() const { return static_cast<int>(currState.size()); }

  // One tick of dt on the chain `copy` into `out` (as long as copy): each state is pulled to 0
  // and toward the mean of its neighbours' positions, a chain end standing in for its missing
  // neighbour. The result is kept finite whatever was pushed into the chain. A tick too long for
  // the springs to stay stable is taken in equal sub-steps that are not (ticks of 0.02 s or
  // shorter never are, with the default settings).
  static void Step(std::span<const glm::vec2> copy, std::span<glm::vec2> out,
                   const NormalPhysicsLineSimulationSettings& settings, float dt);

  // UpdateSystems 158, lines with LinePositions: the three lists get point count - 1 states
  // (new ones zero, the others kept).
  struct InitCountFromLineSys : UpdateSystem {
    void OnUpdate() override;
  };
  // UpdateSystems 141: interpolatedState = lerp(prevState, currState, PhysicsTime's
  // interpolation), over the count of currState.
  struct InterpolateSys : UpdateSystem {
    void OnUpdate() override;
  };
  // UpdateSystems 182, lines with LineNormalOffsets and GraphNode: each point's offset gains its
  // segment's interpolated position; the end point gains that of the first segment of the first
  // open output, or without one the line's own last. One job per line.
  struct AddToOffsetsSys : UpdateSystem {
    void OnUpdate() override;

   private:
    struct Job {
      std::span<float> offsets;
      std::span<const glm::vec2> states;
      const glm::vec2* endState;  // null: the end point gains nothing more
    };
    std::vector<Job> jobs_;  // this frame's lines, kept so a warm frame allocates nothing
  };

  // PhysicsSystems 89: prevState and currState change places (the lists, not their states).
  struct SwapBuffersSys : SimpleSystem<LineNormalPhysics> {
    void OnUpdateInstance(LineNormalPhysics& line) override { line.prevState.swap(line.currState); }
  };
  // PhysicsSystems 90, lines with LineSimulationItem: the item reads prevState and writes
  // currState, with no simulation length (siblings mix over their whole length).
  struct PopulateSimulationData : UpdateSystem {
    void OnUpdate() override;
  };
  // PhysicsSystems 93, roots with LineSimulation and LineNormalSimulation: every group of the
  // sideways pass is copied, then stepped in parallel from its copy (once per sub-step, as Step).
  struct PhysicsStepSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
