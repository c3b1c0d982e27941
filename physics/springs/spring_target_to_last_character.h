#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_forces_1d.h"

namespace kestrune {

// Moves the 1D spring target of a line opener: toward the line character farthest into its
// channel, and to the channel's end (where it sticks) once the opener is near that end.
class SpringTargetToLastCharacter : public AutoSystemData<SpringTargetToLastCharacter> {
  KESTRUNE_COMPONENT(SpringTargetToLastCharacter, AutoSystemData<SpringTargetToLastCharacter>)

 public:
  static void DescribeFields(engine::FieldSet<SpringTargetToLastCharacter>& f);
  bool stickyReached = false;        // output: the opener is within stickyDistanceFromEnd of the end
  float stickyDistanceFromEnd = 10;  // units
  float minDistanceFromStart = 10;   // the target never lies nearer the line's start

  // One frame on an opener whose channel is line (none: nothing changes). The line needs a
  // LineLength and a PhysicsBody1DGroup; isCharacter picks the line characters of the group.
  void Update(const engine::GameObject* line, const PhysicsBody1D& body, PhysicsSpring1D& spring,
              bool (*isCharacter)(const engine::GameObject&));

  // UpdateSystems 167, over objects with SpringTargetToLastCharacter, Opener, PhysicsBody1D and
  // PhysicsSpring1D. Opener is the line opener (its targetLineObject names the channel), Character
  // the state component every line character carries: the library that defines both registers
  // Sys<LineOpener, LineCharacterState> as "SpringTargetToLastCharacter.Sys".
  template <class Opener, class Character>
  struct Sys : UpdateSystem {
    void OnUpdate() override {
      ForEach<SpringTargetToLastCharacter, Opener, PhysicsBody1D, PhysicsSpring1D>(
          [](SpringTargetToLastCharacter& target, Opener& opener, PhysicsBody1D& body, PhysicsSpring1D& spring) {
            target.Update(opener.targetLineObject.get(), body, spring,
                          [](const engine::GameObject& o) { return o.GetComponent<Character>() != nullptr; });
          });
    }
  };
};

}  // namespace kestrune
