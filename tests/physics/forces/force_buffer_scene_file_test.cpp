/*
 * Loads scene files that hold force components and checks that nested settings reach their fields,
 * and that bad values stop the load with an error naming the field. Each test writes its JSON to
 * one fixed path and then loads that path, so the write has to come first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "physics/forces/force_buffer_force_flocking.h"
#include "physics/forces/force_buffer_force_push.h"
#include "physics/physics_systems.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class ForceBufferSceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // The loader meets these components by the type names in the JSON, so they are registered
    // before a test loads anything.
    RegisterPhysicsComponents();
  }
  // Hides the base version that takes a path; each call replaces the scene written before.
  void Write(const std::string& json) { SceneFileFixture::Write(json, "scenes/forces.json"); }
};

TEST_F(ForceBufferSceneFile, LoadsNestedSettings) {
  Write(R"({"objects": [{"id": 1, "name": "Crowd", "components": [
      {"type": "ForceBuffer"}, {"type": "ForceBuffer_Integrate"},
      {"type": "ForceBufferForce_Push", "settings": {"noInfluenceRadius": 6, "pushForceMultiplier": 20}},
      {"type": "ForceBufferForce_Flocking", "distances": {"separationDistance": 1.5},
       "forceWeights": {"alignForceMultiplier": 2}}]}]})");
  engine::GameObject& crowd = engine::SceneFile::Load("scenes/forces.json").GetRoot(0);
  const auto& push = crowd.GetComponent<ForceBufferForce_Push>()->settings;
  EXPECT_EQ(push.noInfluenceRadius, 6);
  EXPECT_EQ(push.pushForceMultiplier, 20);
  // The JSON does not mention this field, nor cohesionDistance below, so both keep their defaults:
  // a nested object changes the fields it names and leaves its others alone.
  EXPECT_EQ(push.fullInfluenceRadius, 2);
  const auto* flock = crowd.GetComponent<ForceBufferForce_Flocking>();
  EXPECT_EQ(flock->distances.separationDistance, 1.5f);
  EXPECT_EQ(flock->distances.cohesionDistance, 10);
  EXPECT_EQ(flock->forceWeights.alignForceMultiplier, 2);
}

TEST_F(ForceBufferSceneFile, RefusesHugeAndNonNumericForcesNamingTheField) {
  // The second string is the field the error must name. Within settings it is the inner field,
  // such as pushForceMultiplier, but a bad min or max is reported under its range, such as
  // tangentForce. 1e30 still fits into a float, so its refusal comes from a limit on the field and
  // not from parsing. The target 5 is an id that no object in the scene carries.
  const testing::Refusal<> cases[] = {
      {R"({"type": "ForceBufferForce_Direction", "force": 1e30})", "force"},
      {R"({"type": "ForceBufferForce_Direction", "angle": "NaN"})", "angle"},
      {R"({"type": "ForceBufferForce_Random", "forceMultiplier": -1e30})", "forceMultiplier"},
      {R"({"type": "ForceBufferForce_PerlinNoise", "forceMultiplier": [1e30, 0]})", "forceMultiplier"},
      {R"({"type": "ForceBufferForce_Push", "settings": {"pushForceMultiplier": 1e30}})", "pushForceMultiplier"},
      {R"({"type": "ForceBufferForce_Flocking", "distances": {"cohesionDistance": -1}})", "cohesionDistance"},
      {R"({"type": "ForceBufferForce_Tangent", "settings": {"tangentForce": {"min": 0, "max": 1e30}}})",
       "tangentForce"},
      {R"({"type": "ForceBufferForce_Line", "followerDrag": -1})", "followerDrag"},
      {R"({"type": "ForceBufferMultiply", "multiplier": 1e30})", "multiplier"},
      {R"({"type": "ForceBufferFadeInOnDirection", "outputRange": {"min": 0, "max": 1e30}})", "outputRange"},
      {R"({"type": "ForceBufferTarget", "targetGroupObject": 5})", "targetGroupObject"},
  };
  // Each component stands alone on a single object, so nothing else in the scene can cause the
  // refusal.
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    engine::SceneFile::Load("scenes/forces.json");
  });
}

}  // namespace
}  // namespace kestrune
