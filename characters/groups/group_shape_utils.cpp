/*
 * Answers from the mode last written to the target state, so a changed target setting shows only
 * after UpdatePhysicsTargetState has run.
 */
#include "characters/groups/group_shape_utils.h"

#include "characters/entity/character.h"
#include "characters/movement/character_physics_target_state.h"

namespace kestrune {

bool GroupShapeUtils::IsShapePhysicsBlocked(const Character& character) {
  const CharacterMovementTargetMode mode = character.targetState().targetMode;
  return mode == CharacterMovementTargetMode::Position || mode == CharacterMovementTargetMode::Velocity;
}

}  // namespace kestrune
