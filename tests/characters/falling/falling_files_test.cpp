/*
 * Checks that faulty template files for falls and ragdolls are refused while they load, with a
 * message that leads to the place in the file. LoadTemplate wraps a piece of JSON into a template,
 * writes it under a fresh name and loads it. Each test feeds it rows that pair such a piece with
 * the text expected in the error. The component types are registered in SetUp, before anything is
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/characters_systems.h"
#include "characters/falling/falling_animations.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/physics/physics_components.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

// Template files of falls and ragdolls, each written to the test's own asset folder.
class FallingFiles : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    std::filesystem::create_directories(folder.path() / "templates");
    engine::RegisterPhysics2DComponents();
    RegisterCharactersComponents();
  }
  const engine::Template& LoadTemplate(const std::string& objects) {
    // A file of its own each time: a loaded template stays cached.
    const std::string path = "templates/t" + std::to_string(files_++) + ".json";
    // The argument is the inside of the objects array, so several objects can be passed if
    // separated by commas.
    Write(R"({"template": "t", "objects": [)" + objects + "]}", path);
    return *engine::Resources::Load<engine::Template>(path);
  }

 private:
  // Numbers the files within one test, giving t0, t1 and so on.
  int files_ = 0;
};

// Every variant must be playable: one length for all lists, an animation in every entry.
TEST_F(FallingFiles, FallingAnimationsAreCheckedWhenTheTemplateLoads) {
  // Each list holds one null entry: one variant that names no animation. The angles are left to
  // the rows, which thereby decide whether the lengths agree.
  const std::string lists = R"("fallToDropKey": [null], "fallToDropShadow": [null], "drop": [null],
                               "dropToBounce": [null], "bounce": [null], "bounceToLie": [null])";
  // The checks build on each other: angles must not be empty, then each list must be as long as
  // angles, and only then are entries looked at. With angles [0, 90] the lists of one fail on
  // length; with [0] the lengths agree and the null entry is reported.
  const testing::Refusal<> cases[] = {
      {R"("angles": [])", "FallingAnimations.angles is empty"},
      {R"("angles": [0])", "FallingAnimations.fallToDropKey has 0 variants, angles has 1"},
      {lists + R"(, "angles": [0, 90])", "FallingAnimations.fallToDropKey has 1 variants, angles has 2"},
      {lists + R"(, "angles": [0])", "FallingAnimations.fallToDropKey[0] names no animation"},
      {R"("angles": [1e9])", "field 'angles'"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(
      cases,
      [&](const std::string& fields) {
        LoadTemplate(R"({"id": 1, "name": "Fall", "components": [{"type": "FallingAnimations", )" + fields + "}]}");
      },
      [](const testing::Refusal<>&, const std::string& message) {
        // The message must name the file and the component as well, since the row's text alone
        // does not say where to look.
        EXPECT_NE(message.find("templates/t"), std::string::npos) << message;
        EXPECT_NE(message.find("component 'FallingAnimations'"), std::string::npos) << message;
      });
}

// A ragdoll whose joint names a body that is not there is refused, naming the joint's field.
TEST_F(FallingFiles, ARagdollJointToAMissingBodyIsRefused) {
  // In the ragdoll below, id 9 does not exist, 3 is the Hat without a body, and 2 is the Arm that
  // carries the joint itself.
  const testing::Refusal<> cases[] = {
      {R"({"type": "HingeJoint2D", "connectedBody": {"ref": 9}})", "no object with id 9 in this file"},
      {R"({"type": "HingeJoint2D", "connectedBody": {"ref": 3}})", "object 3 has no Rigidbody2D"},
      {R"({"type": "HingeJoint2D", "connectedBody": {"ref": 2}})", "connects its own body to itself"},
  };
  // The joint sits on the Arm. ownBody decides whether the Arm also gets a Rigidbody2D, placed
  // ahead of the joint in its component list.
  auto ragdoll = [&](const std::string& joint, bool ownBody) {
    LoadTemplate(R"({"id": 1, "name": "Ragdoll", "children": [
        {"id": 2, "name": "Arm", "components": [)" + std::string(ownBody ? R"({"type": "Rigidbody2D"}, )" : "") +
                 joint + R"(]},
        {"id": 3, "name": "Hat", "components": []},
        {"id": 4, "name": "Body", "components": [{"type": "Rigidbody2D"}]}]})");
  };
  auto namesTheJoint = [](const testing::Refusal<>&, const std::string& message) {
    EXPECT_NE(message.find(".json: object 'Arm' (id 2)"), std::string::npos) << message;
    EXPECT_NE(message.find("field 'connectedBody'"), std::string::npos) << message;
  };
  testing::ExpectRefusals<engine::AssetFileError>(
      cases, [&](const std::string& joint) { ragdoll(joint, true); }, namesTheJoint);
  // Object 4 does have a body, so the only thing wrong in this row is that the Arm has none.
  const testing::Refusal<> noOwnBody[] = {
      {R"({"type": "HingeJoint2D", "connectedBody": {"ref": 4}})", "the joint's own object has no Rigidbody2D"}};
  testing::ExpectRefusals<engine::AssetFileError>(
      noOwnBody, [&](const std::string& joint) { ragdoll(joint, false); }, namesTheJoint);
  // The same joint between two bodies loads.
  EXPECT_NO_THROW(ragdoll(R"({"type": "HingeJoint2D", "connectedBody": {"ref": 4}})", true));
}

}  // namespace
}  // namespace kestrune
