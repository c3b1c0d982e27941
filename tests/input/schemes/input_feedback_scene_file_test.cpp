/*
 * Loads small JSON scenes and checks what the loader makes of the input feedback and input list
 * components. The fixture registers the framework and input components, wraps the objects a test
 * supplies into a whole scene document, and has its base class write and load it. One test reads
 * the components back and follows their references to other objects. The other feeds in one bad
 * component at a time and expects an error naming the field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "framework/system/framework_systems.h"
#include "input/schemes/input_feedback.h"
#include "input/handles/input_list_2d.h"
#include "input/input_systems.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

class InputFeedbackSceneFile : public SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterFrameworkComponents();
    RegisterInputComponents();
  }
  engine::Scene& Load(const std::string& objects) {
    Write(R"({"objects": [)" + objects + "]}");
    return SceneFileFixture::Load();
  }
};

// An object whose child pulses, and a sample list fed by the pointers and by a scene object.
TEST_F(InputFeedbackSceneFile, LoadsFeedbackAndSampleSources) {
  engine::Scene& scene = Load(R"(
    {"id": 1, "name": "Kid", "components": [{"type": "InputEventCollection"}, {"type": "InputState"},
      {"type": "InputFeedback", "targetObjects": [{"ref": 2}], "scaleAdd": 0.04, "timeForFullScale": 0.2,
       "showFeedback": true}],
     "children": [{"id": 2, "name": "Sprite"}]},
    {"id": 3, "name": "Field", "components": [{"type": "InputList2D"}, {"type": "InputList_MouseInput"}]},
    {"id": 4, "name": "Wind", "components": [{"type": "InputList_ArtificialInputs", "targetObject": {"ref": 3}}]})");
  // Root indices do not count the child with id 2, so index 1 is Field (id 3) and index 2 is Wind
  // (id 4).
  engine::GameObject& kid = scene.GetRoot(0);
  const auto& feedback = *kid.GetComponent<InputFeedback>();
  ASSERT_EQ(feedback.targetObjects.size(), 1u);
  EXPECT_EQ(feedback.targetObjects[0].get()->name(), "Sprite");
  EXPECT_FLOAT_EQ(feedback.scaleAdd, 0.04f);
  EXPECT_FLOAT_EQ(feedback.timeForFullScale, 0.2f);
  EXPECT_TRUE(feedback.showFeedback);
  // The scene text sets neither scale nor inputStateCached: 1 is the starting scale, and the
  // cached state is the InputState on the same object.
  EXPECT_FLOAT_EQ(feedback.scale, 1);
  EXPECT_EQ(feedback.inputStateCached.get(), kid.GetComponent<InputState>());
  EXPECT_NE(scene.GetRoot(1).GetComponent<InputList_MouseInput>(), nullptr);
  EXPECT_EQ(scene.GetRoot(2).GetComponent<InputList_ArtificialInputs>()->targetObject.get(), &scene.GetRoot(1));
}

TEST_F(InputFeedbackSceneFile, RefusesBadValuesNamingTheField) {
  // JSON has no literal for NaN or infinity, so those rows pass them as strings. Each component
  // sits alone on object 1, which leaves ref 9 without an object to point to.
  const Refusal<> cases[] = {
      {R"({"type": "InputFeedback", "scaleAdd": 2})", "scaleAdd"},
      {R"({"type": "InputFeedback", "timeForFullScale": -1})", "timeForFullScale"},
      {R"({"type": "InputFeedback", "timeForFullScale": "Infinity"})", "timeForFullScale"},
      {R"({"type": "InputFeedback", "scale": "NaN"})", "scale"},
      {R"({"type": "InputFeedback", "targetObjects": [{"ref": 9}]})", "targetObjects"},
      {R"({"type": "InputList_ArtificialInputs", "targetObject": {"ref": 9}})", "targetObject"},
  };
  // Whichever field is refused, the message must also contain the path of the scene file.
  ExpectRefusals<engine::AssetFileError>(
      cases, [&](const std::string& component) { Load(std::string(R"({"id": 1, "name": "A", "components": [)") + component + "]}"); },
      [](const Refusal<>&, const std::string& message) { EXPECT_THAT(message, ::testing::HasSubstr("scenes/test.json")); });
}

}  // namespace
}  // namespace kestrune::testing
