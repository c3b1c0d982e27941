#include "characters/groups/character_group_input_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

// Two groups of kids and an input manager whose handles the test sets by hand: the system is
// called directly, so the input block never rewrites them.
class CharacterGroupInputStateTest : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    engine::GameObject& a = Make("GroupA");
    groupA = &a.AddComponent<CharacterGroup>();
    state = &a.AddComponent<CharacterGroupInputState>();
    groupB = &Make("GroupB").AddComponent<CharacterGroup>();
    kidA = &Spawn({0, 0});
    kidB = &Spawn({3, 0});
    CharacterGroupUtils::Add(*groupA, *kidA);
    CharacterGroupUtils::Add(*groupB, *kidB);
    input = &Make("Input").AddComponent<InputManager>();
  }
  // A handle pressed or not, pointing at an object (or at nothing).
  void Handle(bool pressed, engine::GameObject* pointed) {
    engine::GameObject& handle = Make("Handle" + std::to_string(nextId));
    handle.AddComponent<InputHandlePressedState>().isPointerPressed = pressed;
    handle.AddComponent<InputHandleSelectionState>().currentPointerObj = pointed;
    input->inputHandleIds.push_back(nextId);
    input->inputHandles[nextId++] = &handle;
  }
  bool Update() {
    CharacterGroupInputState::Sys().OnUpdateInstance(*state);
    return state->isPressed;
  }

  CharacterGroup* groupA = nullptr;
  CharacterGroup* groupB = nullptr;
  CharacterGroupInputState* state = nullptr;
  Character* kidA = nullptr;
  Character* kidB = nullptr;
  InputManager* input = nullptr;
  int nextId = 0;
};

// Pressed only by a pressed handle on a kid of this very group, whichever handle it is; the flag
// is rebuilt each frame, so it falls back when the press ends.
TEST_F(CharacterGroupInputStateTest, PressedOnlyByAPressedHandleOnAMember) {
  engine::GameObject& ground = Make("Ground");
  struct Row {
    const char* name;
    std::vector<std::pair<bool, engine::GameObject*>> handles;
    bool pressed;
  } const rows[] = {
      {"no handle", {}, false},
      {"pressed on a member", {{true, &kidA->gameObject()}}, true},
      {"hovering a member", {{false, &kidA->gameObject()}}, false},
      {"pressed on another group's kid", {{true, &kidB->gameObject()}}, false},
      {"pressed on no character", {{true, &ground}}, false},
      {"pressed on nothing", {{true, nullptr}}, false},
      {"second handle on a member", {{true, &kidB->gameObject()}, {true, &kidA->gameObject()}}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    input->inputHandleIds.clear();
    input->inputHandles.clear();
    for (const auto& [pressed, pointed] : row.handles) Handle(pressed, pointed);
    state->isPressed = !row.pressed;  // a stale value must not survive
    EXPECT_EQ(Update(), row.pressed);
  }
}

// A handle already gone is skipped; an object without a CharacterGroup is an authoring error.
TEST_F(CharacterGroupInputStateTest, GoneHandlesAreSkippedAndAGroupIsNeeded) {
  Handle(true, &kidA->gameObject());
  engine::DestroyImmediate(*input->inputHandles[0].get());
  EXPECT_FALSE(Update());

  auto& loose = Make("Loose").AddComponent<CharacterGroupInputState>();
  try {
    CharacterGroupInputState::Sys().OnUpdateInstance(loose);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'Loose' has no CharacterGroup"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kestrune
