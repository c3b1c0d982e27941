/*
 * Checks that grab components load from scene JSON and that bad values are refused. The fixture
 * registers the component types, wraps each test's objects in a scene document, writes it and
 * loads it. One test then follows the loaded references between objects, and the other expects an
 * error for each malformed component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/physics/physics_components.h"
#include "framework/system/framework_systems.h"
#include "input/grabbing/grabbable.h"
#include "input/input_systems.h"
#include "input/grabbing/physical_grabbable.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

class GrabbableSceneFile : public SceneFileFixture {
 protected:
  // The base fixture is set up first, then the framework, physics and input component types that
  // the scenes name are registered.
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterFrameworkComponents();
    engine::RegisterPhysics2DComponents();
    RegisterInputComponents();
  }
  // Takes the inside of the objects array, so several objects need commas between them. This
  // overload hides the base's Load, which is why the call below is qualified.
  engine::Scene& Load(const std::string& objects) {
    Write(R"({"objects": [)" + objects + "]}");
    return SceneFileFixture::Load();
  }
};

// A ragdoll's shape: grabbable parts with bodies, and the group naming them on the root.
TEST_F(GrabbableSceneFile, LoadsGrabbablePartsAndTheirGroup) {
  // The group stands before the objects it refers to, so references must resolve forward in the
  // file. It lists Head before Body, the reverse of the child order, so a group filled in child
  // order would fail the checks.
  engine::Scene& scene = Load(R"(
    {"id": 1, "name": "Ragdoll", "components": [{"type": "GrabbableGroup", "grabbables": [{"ref": 3}, {"ref": 2}]}],
     "children": [
      {"id": 2, "name": "Body", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"},
        {"type": "Grabbable"}, {"type": "PhysicalGrabbable"}]},
      {"id": 3, "name": "Head", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"},
        {"type": "Grabbable", "grabEnabled": false, "grabOnPressed": false}, {"type": "PhysicalGrabbable"}]}]})");
  engine::GameObject& root = scene.GetRoot(0);
  const auto& group = *root.GetComponent<GrabbableGroup>();
  // The size is asserted because the entries are indexed below.
  ASSERT_EQ(group.grabbables.size(), 2u);
  std::vector<engine::GameObject*> parts;
  for (engine::GameObject* child : root.children()) parts.push_back(child);
  ASSERT_EQ(parts.size(), 2u);
  engine::GameObject& body = *parts[0];
  engine::GameObject& head = *parts[1];
  EXPECT_EQ(group.grabbables[0].get(), head.GetComponent<Grabbable>());
  EXPECT_EQ(group.grabbables[1].get(), body.GetComponent<Grabbable>());
  // Body leaves both switches out, so these are the defaults; Head sets both to false to show that
  // the file's values are read.
  EXPECT_TRUE(body.GetComponent<Grabbable>()->grabEnabled);
  EXPECT_TRUE(body.GetComponent<Grabbable>()->grabOnPressed);
  EXPECT_FALSE(head.GetComponent<Grabbable>()->grabEnabled);
  EXPECT_FALSE(head.GetComponent<Grabbable>()->grabOnPressed);
  EXPECT_NE(head.GetComponent<PhysicalGrabbable>(), nullptr);
}

TEST_F(GrabbableSceneFile, RefusesBadValuesNamingTheField) {
  // The first row gives a number where a boolean belongs. In the second, object 1 exists but
  // carries only the group itself; in the third, no object has id 9.
  const Refusal<> cases[] = {
      {R"({"type": "Grabbable", "grabOnPressed": 1})", "grabOnPressed"},
      {R"({"type": "GrabbableGroup", "grabbables": [{"ref": 1}]})", "has no Grabbable"},
      {R"({"type": "GrabbableGroup", "grabbables": [{"ref": 9}]})", "grabbables"},
  };
  // Each component is put alone on an object with id 1, which the second row's reference relies
  // on. The message must also name the scene file.
  ExpectRefusals<engine::AssetFileError>(
      cases, [&](const std::string& component) { Load(std::string(R"({"id": 1, "name": "A", "components": [)") + component + "]}"); },
      [](const Refusal<>&, const std::string& message) { EXPECT_THAT(message, ::testing::HasSubstr("scenes/test.json")); });
}

}  // namespace
}  // namespace kestrune::testing
