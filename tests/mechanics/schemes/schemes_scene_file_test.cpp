/*
 * Loads scheme components from scene text and checks that their settings arrive, that object
 * references resolve, and that bad values are refused. One valid scene is loaded first and its
 * fields are read back. Then each row of a table is wrapped in a small scene of its own, whose
 * loading must throw an AssetFileError tied to the named field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "mechanics/schemes/input_leave_and_remove_from_slot.h"
#include "mechanics/schemes/input_release_kinematic_with_rect.h"
#include "mechanics/schemes/input_rotate_and_scale.h"
#include "mechanics/schemes/input_set_drag.h"
#include "mechanics/schemes/input_start_action.h"
#include "mechanics/schemes/schemes_systems.h"
#include "scenes/values/action_state.h"
#include "scenes/values/scenes_components.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

class SchemesSceneFile : public SceneFileFixture {
 protected:
  // Both component sets are registered before any load because the scene text mixes value
  // components such as ActionTarget with the schemes.
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterScenesComponents();
    RegisterSchemesComponents();
  }
};

// The schemes' settings come from scene files by name; values out of range are refused naming
// the field.
TEST_F(SchemesSceneFile, SettingsLoadAndBadValuesAreRefused) {
  // The two objects refer to each other, and object 1 names object 2 before it appears, so
  // references must resolve whatever the order. Components listed without fields only have to
  // load.
  Write(R"({"objects": [
    {"id": 1, "name": "Action", "components": [{"type": "ActionState"}, {"type": "ActionTarget", "targetObject": {"ref": 2}}]},
    {"id": 2, "name": "Input", "components": [
      {"type": "Input_StartAction", "actionObject": {"ref": 1}, "useGroupAsTarget": true},
      {"type": "Input_LieOnClick"}, {"type": "Input_GetUpIfLying"}, {"type": "Input_Fart"},
      {"type": "Input_LeaveAndRemoveFromSlot", "slotGroup": {"ref": 1}, "useDirection": true, "directionAngle": -90},
      {"type": "Input_SetDrag", "drag": 2.5}, {"type": "Input_ReleaseKinematic"},
      {"type": "Input_ReleaseKinematicWithRect", "layerMask": 256, "autoReleaseRectangle": {"ref": 1}},
      {"type": "Input_RotateAndScale", "rotateAndScaleObject": {"ref": 1}, "scaleMultiplier": 0.5, "minScale": 2}]}]})");
  engine::Scene& scene = Load();
  engine::GameObject* action = nullptr;
  engine::GameObject* input = nullptr;
  // Roots are told apart by name, so the test does not depend on their order; the assertion below
  // stops it before a missing one is dereferenced.
  for (engine::GameObject* root : scene.roots()) (root->name() == "Action" ? action : input) = root;
  ASSERT_TRUE(action && input);
  EXPECT_EQ(action->GetComponent<ActionTarget>()->targetObject.get(), input);
  const auto& start = *input->GetComponent<Input_StartAction>();
  EXPECT_EQ(start.actionObject.get(), action);
  EXPECT_TRUE(start.useGroupAsTarget);
  const auto& leave = *input->GetComponent<Input_LeaveAndRemoveFromSlot>();
  EXPECT_EQ(leave.slotGroup.get(), action);
  EXPECT_TRUE(leave.useDirection);
  EXPECT_EQ(leave.directionAngle, -90);
  EXPECT_EQ(input->GetComponent<Input_SetDrag>()->drag, 2.5f);
  const auto& rect = *input->GetComponent<Input_ReleaseKinematicWithRect>();
  EXPECT_EQ(rect.layerMask, 256u);
  EXPECT_EQ(rect.autoReleaseRectangle.get(), action);
  const auto& turn = *input->GetComponent<Input_RotateAndScale>();
  EXPECT_EQ(turn.rotateAndScaleObject.get(), action);
  // Values like 0.5 and 2.5 are exact in binary floating point, so plain equality is enough.
  EXPECT_EQ(turn.scaleMultiplier, 0.5f);
  EXPECT_EQ(turn.minScale, 2);

  // NaN and Infinity are written as strings because JSON has no number literals for them. 1e30 and
  // 1e12 are finite and fit a float, so they are refused for their size. Reference 9 dangles,
  // since each of these scenes holds only object 1.
  const Refusal<> cases[] = {
      {R"({"type": "Input_SetDrag", "drag": -1})", "drag"},
      {R"({"type": "Input_SetDrag", "drag": "NaN"})", "drag"},
      {R"({"type": "Input_RotateAndScale", "minScale": 1e30})", "minScale"},
      {R"({"type": "Input_RotateAndScale", "scaleMultiplier": "Infinity"})", "scaleMultiplier"},
      {R"({"type": "Input_LeaveAndRemoveFromSlot", "directionAngle": 1e12})", "directionAngle"},
      {R"({"type": "Input_StartAction", "actionObject": {"ref": 9}})", "actionObject"},
  };
  ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune::testing
