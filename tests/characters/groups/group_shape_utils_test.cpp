/*
 * Checks that IsShapePhysicsBlocked follows the target mode: free for None, blocked for Position
 * and Velocity.
 */
#include <gtest/gtest.h>

#include "characters/groups/group_shape_utils.h"
#include "characters/movement/character_physics_target_state.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

class GroupShape : public testing::CharacterFixture {};

TEST_F(GroupShape, PhysicsIsBlockedWhileTheCharacterSteersItself) {
  using Mode = CharacterMovementTargetMode;
  Character& character = Spawn({0, 0});
  for (auto [mode, blocked] : {std::pair{Mode::None, false}, {Mode::Position, true}, {Mode::Velocity, true}}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // No frame runs between this write and the check, so the mode set here is the one that is
    // judged.
    character.targetState().targetMode = mode;
    EXPECT_EQ(GroupShapeUtils::IsShapePhysicsBlocked(character), blocked);
  }
}

}  // namespace
}  // namespace kestrune
