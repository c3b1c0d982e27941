#include "input/schemes/input_state.h"

#include <gtest/gtest.h>

#include "tests/input/grabbing/grab_test_fixture.h"

namespace kestrune {
namespace {

using InputStateTest = testing::GrabTest;

// Two fingers over one object: over until both have left, pressed from the Over frame of a
// finger that pressed elsewhere first. A lifted finger leaves and lets go in the same frame.
TEST_F(InputStateTest, OverAndPressedFollowTheObjectsOwnEvents) {
  engine::GameObject& a = Disc("A", 2, 0);
  a.AddComponent<InputEventCollection>();
  auto& state = a.AddComponent<InputState>();
  Timeline({{1, Touch(0, 0, 0)},
            {2, Touch(0, 2, 0)},
            {3, Touch(0, 2, 0) + ", " + Touch(1, 2, 0.2f)},
            {4, Touch(1, 2, 0.2f)},
            {5, Touch(1, 2, 0.2f)},
            {6, ""}});
  struct Step {
    std::size_t handles;
    bool over, pressed;
  } const steps[] = {{0, false, false}, {1, true, true}, {2, true, true}, {2, true, true}, {1, true, true},
                     {1, true, true},   {0, false, false}};
  for (const Step& s : steps) {
    RunFrames(1);
    SCOPED_TRACE(::testing::Message() << "frame " << (&s - steps + 1));
    EXPECT_EQ(state.overHandles.size(), s.handles);
    EXPECT_EQ(state.isOver, s.over);
    EXPECT_EQ(state.isPressed, s.pressed);
  }
}

// Disabling forgets every handle and both flags; a state without a collection is an error.
TEST_F(InputStateTest, DisablingClearsAndACollectionIsNeeded) {
  engine::GameObject& a = Disc("A", 2, 0);
  a.AddComponent<InputEventCollection>();
  auto& state = a.AddComponent<InputState>();
  Timeline({{1, Touch(0, 2, 0)}, {2, Touch(0, 2, 0)}});
  RunFrames(1);
  ASSERT_TRUE(state.isPressed);
  state.SetEnabled(false);
  EXPECT_FALSE(state.isOver);
  EXPECT_FALSE(state.isPressed);
  EXPECT_TRUE(state.overHandles.empty());

  auto& bare = Make("Bare").AddComponent<InputState>();
  EXPECT_THROW(InputStateUpdateSystem().OnUpdateInstance(bare), std::runtime_error);
}

}  // namespace
}  // namespace kestrune
