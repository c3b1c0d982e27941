#include "mechanics/interactions/singing/force_buffer_reset_force_of_not_singing.h"

#include <gtest/gtest.h>

#include "characters/groups/character_group.h"
#include "mechanics/interactions/singing/singer.h"
#include "physics/forces/force_buffer.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

using ForceBufferResetForceOfNotSingingTest = testing::SchemesFixture;

// The buffer of a character group is indexed by member: the silent members' forces go, the
// singers' stay, whatever order the bodies were lent in.
TEST_F(ForceBufferResetForceOfNotSingingTest, SilentMembersGetNoGroupForce) {
  engine::GameObject& groupObject = Make("Choir");
  auto& group = groupObject.AddComponent<CharacterGroup>();
  const bool sings[] = {false, true, false, true};
  for (int i = 0; i < 4; ++i) {
    Character& kid = Spawn({static_cast<float>(3 - i), 0});  // bodies taken in another order than members
    kid.gameObject().GetComponent<Singer>()->isSinging = sings[i];  // the kid template carries one
    group.groupObjects.emplace_back(&kid);
  }
  auto& buffer = groupObject.AddComponent<ForceBuffer>();
  groupObject.AddComponent<ForceBufferResetForceOfNotSinging>();
  buffer.Allocate(4);
  for (auto& f : buffer.forces) f = {1, 2};
  ForceBufferResetForceOfNotSinging::Sys().OnUpdate();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(buffer.forces[i], sings[i] ? glm::vec2(1, 2) : glm::vec2(0)) << i;
}

}  // namespace
}  // namespace kestrune
