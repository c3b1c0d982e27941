#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/load_context.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "physics/constrain_by_shape.h"
#include "physics/follow_with_spring.h"
#include "physics/late_update_integration.h"
#include "physics/on_collision_enter_collector.h"
#include "physics/on_collision_stay_collector.h"
#include "physics/physics_body_1d.h"
#include "physics/physics_systems.h"
#include "physics/randomize_constant_force_2d.h"
#include "physics/rigidbody_2d_clamp_max_speed.h"
#include "physics/rigidbody_2d_group.h"
#include "physics/spring_components.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class PhysicsSceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterPhysicsComponents();
  }
  void Write(const std::string& json) { SceneFileFixture::Write(json, "scenes/physics.json"); }
};

TEST_F(PhysicsSceneFile, LoadsTheOneDimensionalBodyAndTheCollectors) {
  Write(R"({"objects": [{"id": 1, "name": "Faller", "components": [
      {"type": "PhysicsBody1D", "position": 4.5, "isFixed": true},
      {"type": "OnCollisionEnterCollector"}, {"type": "OnCollisionStayCollector"}]}]})");
  engine::GameObject& object = engine::SceneFile::Load("scenes/physics.json").GetRoot(0);
  auto* body = object.GetComponent<PhysicsBody1D>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->position, 4.5f);
  EXPECT_TRUE(body->isFixed);
  EXPECT_NE(object.GetComponent<OnCollisionEnterCollector>(), nullptr);
  EXPECT_NE(object.GetComponent<OnCollisionStayCollector>(), nullptr);
}

TEST_F(PhysicsSceneFile, LoadsTheBodyGroupAndItsControls) {
  Write(R"({"objects": [{"id": 1, "name": "Ragdoll", "components": [
      {"type": "Rigidbody2DGroup"}, {"type": "Rigidbody2DGroupFromChildren"},
      {"type": "Rigidbody2DClampMaxSpeed", "maxSpeed": 3.5},
      {"type": "RandomizeConstantForce2D", "maxForce": [1, 2], "maxTorque": 0.5}]}]})");
  engine::GameObject& object = engine::SceneFile::Load("scenes/physics.json").GetRoot(0);
  EXPECT_NE(object.GetComponent<Rigidbody2DGroupFromChildren>(), nullptr);
  EXPECT_FLOAT_EQ(object.GetComponent<Rigidbody2DClampMaxSpeed>()->maxSpeed, 3.5f);
  EXPECT_EQ(object.GetComponent<RandomizeConstantForce2D>()->maxForce, glm::vec2(1, 2));
}

TEST_F(PhysicsSceneFile, LoadsSpringsMotionAndShapeConstraints) {
  Write(R"({"objects": [{"id": 1, "name": "Glider", "components": [
      {"type": "SpringToTargetPosition", "targetPosition": [1, 2], "isLocal": true,
       "springSettings": {"spring": 50, "dampingRatio": 1}},
      {"type": "Spring1DComponent", "springState": {"targetPos": 3}},
      {"type": "SpringSettingsComponent"}, {"type": "Damping", "damping": 2},
      {"type": "ConstrainByShape", "shapeObject": {"ref": 1}},
      {"type": "ConstrainByShapeRectSettings", "constrainMinY": true}]}]})");
  engine::GameObject& object = engine::SceneFile::Load("scenes/physics.json").GetRoot(0);
  const auto& glide = *object.GetComponent<SpringToTargetPosition>();
  EXPECT_EQ(glide.targetPosition, glm::vec2(1, 2));
  EXPECT_TRUE(glide.isLocal);
  EXPECT_FLOAT_EQ(glide.springSettings.spring, 50);
  EXPECT_FLOAT_EQ(object.GetComponent<Spring1DComponent>()->springState.targetPos, 3);
  EXPECT_FLOAT_EQ(object.GetComponent<Spring1DComponent>()->springSettings.spring, 100);  // default kept
  EXPECT_FLOAT_EQ(object.GetComponent<SpringSettingsComponent>()->springSettings.spring, 5);
  EXPECT_FLOAT_EQ(object.GetComponent<Damping>()->damping, 2);
  EXPECT_EQ(object.GetComponent<ConstrainByShape>()->shapeObject.get(), &object);
  EXPECT_TRUE(object.GetComponent<ConstrainByShapeRectSettings>()->constrainMinY);
  EXPECT_FALSE(object.GetComponent<ConstrainByShapeRectSettings>()->constrainMaxY);
}

TEST_F(PhysicsSceneFile, RefusesBadValuesNamingTheField) {
  const testing::Refusal<> cases[] = {
      {R"({"type": "PhysicsBody1D", "position": 1e7})", "position"},
      {R"({"type": "PhysicsBody1D", "position": "Infinity"})", "position"},
      {R"({"type": "PhysicsBody1D", "isFixed": 1})", "isFixed"},
      {R"({"type": "OnCollisionEnterCollector", "collisions": []})", "collisions"},
      {R"({"type": "Rigidbody2DClampMaxSpeed", "maxSpeed": -1})", "maxSpeed"},
      {R"({"type": "RandomizeConstantForce2D", "maxForce": [1e10, 0]})", "maxForce"},
      {R"({"type": "Rigidbody2DGroupFromCharacterReference", "targetObject": 5})", "targetObject"},
      {R"({"type": "TriggerColliderOwnerReference", "ownerObject": "Kid"})", "ownerObject"},
      {R"({"type": "TriggerColliderOwnerChangeCounter", "addedCount": -1})", "addedCount"},
      {R"({"type": "TriggerColliderOwnerChangeCounter", "removedCount": 1.5})", "removedCount"},
      {R"({"type": "SpringSettingsComponent", "springSettings": {"spring": -1}})", "spring"},
      {R"({"type": "Spring1DComponent", "springSettings": {"dampingRatio": -0.5}})", "dampingRatio"},
      {R"({"type": "SpringToTargetPosition", "targetPosition": ["Infinity", 0]})", "targetPosition"},
      {R"({"type": "Damping", "damping": -1})", "damping"},
      {R"({"type": "FollowWithSpring", "extrapolation": 1e9})", "extrapolation"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    engine::SceneFile::Load("scenes/physics.json");
  });
}

}  // namespace
}  // namespace kestrune
