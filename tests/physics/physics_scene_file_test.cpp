/*
 * Writes small scene files with physics, spring and particle components, loads them and looks at
 * the components that result. Good values have to arrive in their fields, fields left out keep
 * their defaults, and references have to lead to objects of the same scene. Bad values have to
 * stop the load with an error that names the field. One test goes further and checks state that is
 * not in the file but follows from it, both after loading and after copying an object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "physics/bodies/constrain_by_shape.h"
#include "physics/springs/follow_with_spring.h"
#include "physics/bodies/late_update_integration.h"
#include "engine/physics/physics_components.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_components.h"
#include "physics/collectors/on_collision_enter_collector.h"
#include "physics/effectors/particle_bounds_from_world_rect.h"
#include "physics/effectors/particle_vortex.h"
#include "physics/collectors/on_collision_stay_collector.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/physics_systems.h"
#include "physics/bodies/randomize_constant_force_2d.h"
#include "physics/bodies/rigidbody_2d_clamp_max_speed.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "physics/springs/spring_components.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class PhysicsSceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // The scenes here mix physics components with the engine's own, such as ParticleSystem and
    // CircleCollider2D, so all three sets have to be registered before the first load.
    RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterPhysics2DComponents();
  }
  // Hides the two-argument version of the base class, so the tests pass only the text and the path
  // always matches the one they load. The base call needs its qualifier, since the plain name
  // would find this method again.
  void Write(const std::string& json) { SceneFileFixture::Write(json, "scenes/physics.json"); }
};

TEST_F(PhysicsSceneFile, LoadsTheOneDimensionalBodyAndTheCollectors) {
  Write(R"({"objects": [{"id": 1, "name": "Faller", "components": [
      {"type": "PhysicsBody1D", "position": 4.5, "isFixed": true},
      {"type": "OnCollisionEnterCollector"}, {"type": "OnCollisionStayCollector"}]}]})");
  engine::GameObject& object = engine::SceneFile::Load("scenes/physics.json").GetRoot(0);
  auto* body = object.GetComponent<PhysicsBody1D>();
  // An assertion that ends the test, because the next lines read through the pointer.
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->position, 4.5f);
  EXPECT_TRUE(body->isFixed);
  // The collectors are written without any fields, so their presence is all there is to check.
  // Their "collisions" list is refused when a file tries to set it, as the table of bad values
  // shows.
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
  // A vector is written as an array with one number per axis.
  EXPECT_EQ(object.GetComponent<RandomizeConstantForce2D>()->maxForce, glm::vec2(1, 2));
}

TEST_F(PhysicsSceneFile, LoadsSpringsMotionAndShapeConstraints) {
  // The shape reference uses id 1, the id of the very object that is being loaded, so it has to
  // resolve to its own owner. Several fields are left out on purpose of the checks on defaults
  // below.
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
  // The file gives this spring only a target, so the settings beside it stay as the component sets
  // them.
  EXPECT_FLOAT_EQ(object.GetComponent<Spring1DComponent>()->springSettings.spring, 100);  // default kept
  // The default belongs to the component and not to the settings type: 5 here, 100 in the
  // component above.
  EXPECT_FLOAT_EQ(object.GetComponent<SpringSettingsComponent>()->springSettings.spring, 5);
  EXPECT_FLOAT_EQ(object.GetComponent<Damping>()->damping, 2);
  EXPECT_EQ(object.GetComponent<ConstrainByShape>()->shapeObject.get(), &object);
  EXPECT_TRUE(object.GetComponent<ConstrainByShapeRectSettings>()->constrainMinY);
  // Not mentioned in the file, so it stays off although its counterpart is on.
  EXPECT_FALSE(object.GetComponent<ConstrainByShapeRectSettings>()->constrainMaxY);
}

// Only a spring's target is authored: read or copied, the spring rests on it, so an object
// its spring places (a group gliding after something) starts where it was authored instead of
// jumping to the origin.
TEST_F(PhysicsSceneFile, AnAuthoredSpringStartsAtRestOnItsTargetAndSoDoesACopy) {
  Write(R"({"objects": [{"id": 1, "name": "Flock", "transform": {"position": [-3.5, 0.8, 0]}, "components": [
      {"type": "SpringState2DComponent", "springState": {"targetPos": [-3.5, 0.8]}},
      {"type": "Spring1DComponent", "springState": {"targetPos": 3}}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/physics.json");
  engine::GameObject& object = scene.GetRoot(0);
  // Used for the loaded object and for the copy, with the trace telling which of the two failed.
  // The expected values are the targets from the file, none of them 0, so a state left at the
  // origin is noticed.
  const auto expectAtRest = [](const engine::GameObject& o, const char* which) {
    SCOPED_TRACE(which);
    const SpringState2D& s2 = o.GetComponent<SpringState2DComponent>()->springState;
    // Both states have to lie on the target. If only the current one did, the spring would still
    // carry a jump from its previous position.
    for (const BodyState2& b : {s2.state, s2.prevState}) {
      EXPECT_EQ(b.position, glm::vec2(-3.5f, 0.8f));
      EXPECT_EQ(b.velocity, glm::vec2(0.0f));
    }
    const SpringState1D& s1 = o.GetComponent<Spring1DComponent>()->springState;
    for (const BodyState1& b : {s1.state, s1.prevState}) {
      EXPECT_FLOAT_EQ(b.position, 3);
      EXPECT_FLOAT_EQ(b.velocity, 0);
    }
  };
  expectAtRest(object, "read");
  // A copy of a spring under way starts at rest on the target too.
  auto& running = object.GetComponent<SpringState2DComponent>()->springState;
  // Both 2D states leave the target and gain speed, while targetPos is untouched. The copy can
  // therefore reach (-3.5, 0.8) only by taking it from the target.
  running.state = running.prevState = {{0, 0}, {5, 5}};
  // Here only the current state is moved and prevState still rests at 3, so the two no longer
  // agree in the source.
  object.GetComponent<Spring1DComponent>()->springState.state = {-1, 2};
  // The source keeps its motion; only the copy is expected to be at rest.
  expectAtRest(engine::Instantiate(object, nullptr, &scene), "copied");
}

// Covers one bad value at a time, so each row shows that its own field is checked. For nested
// settings the name expected is that of the inner field, such as "spring", and not only the block
// around it.
TEST_F(PhysicsSceneFile, RefusesBadValuesNamingTheField) {
  // The rows differ in why they fail. 1e7 is an ordinary float but beyond the range allowed for a
  // position, while 1e39 is above the largest float, about 3.4e38, and would turn into infinity. A
  // flag has to be true or false, so 1 is refused. An object reference has to be written as
  // {"ref": id}, so a bare 5 or "Kid" is refused. A count may be neither negative nor fractional.
  // Infinity and NaN appear as strings because JSON has no numbers for them.
  const testing::Refusal<> cases[] = {
      {R"({"type": "PhysicsBody1D", "position": 1e7})", "position"},
      {R"({"type": "PhysicsBody1D", "position": "Infinity"})", "position"},
      {R"({"type": "PhysicsBody1D", "isFixed": 1})", "isFixed"},
      {R"({"type": "PhysicsBody1D", "position": 1e39})", "position"},
      {R"({"type": "PhysicsBody1D", "velocity": "NaN"})", "velocity"},
      {R"({"type": "PhysicsBody1D", "drag": -1})", "drag"},
      {R"({"type": "PhysicsBody1DInterpolation", "mode": "Sometimes"})", "mode"},
      {R"({"type": "PhysicsFriction1D", "frictionCoefficient": 1e30})", "frictionCoefficient"},
      {R"({"type": "PhysicsFriction1D", "maxFrictionForce": -1})", "maxFrictionForce"},
      {R"({"type": "PhysicsSpring1D", "targetPos": "-Infinity"})", "targetPos"},
      {R"({"type": "PhysicsSpring1D", "springSettings": {"spring": 1e30}})", "spring"},
      {R"({"type": "PhysicsCollider1D", "physicsBodyObject": 5})", "physicsBodyObject"},
      {R"({"type": "Velocity1D", "velocity": 1e39})", "velocity"},
      {R"({"type": "SpringTargetToLastCharacter", "stickyDistanceFromEnd": -1})", "stickyDistanceFromEnd"},
      {R"({"type": "ForceBuffer1DForce_ForceToTargetSpeed", "settings": {"force": 1e30}})", "force"},
      {R"({"type": "ForceBuffer1DForce_ConstantForce", "force": "NaN"})", "force"},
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
  // The template argument fixes the kind of error a row has to raise. The callback gets the row's
  // component and has to write the file anew before it loads, since all rows share one path.
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    // The component is the only one on the only object, so nothing else in the scene can cause the
    // refusal.
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    engine::SceneFile::Load("scenes/physics.json");
  });
}

TEST_F(PhysicsSceneFile, LoadsParticleSystemsAndTheirForces) {
  // The references cross: Cloud points forward to id 2, which comes later in the file, and Swirl
  // points back to id 1. Loading therefore cannot depend on the order of the objects.
  Write(R"({"objects": [
      {"id": 1, "name": "Cloud", "components": [
        {"type": "ParticleSystem", "maxParticles": 500, "rateOverTime": 40, "looping": false,
         "shape": {"position": [1, 2, 0], "scale": [6, 3, 0]}, "startColor": [1, 0.8, 0.2, 1]},
        {"type": "ParticleBoundsFromWorldRect", "rectObject": {"ref": 2}}]},
      {"id": 2, "name": "Swirl", "components": [
        {"type": "ParticleVortex", "startTangentForce": 2, "lerp": 0.5},
        {"type": "ParticleSystemTarget", "targetParticleSystems": [{"ref": 1}]}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/physics.json");
  // Roots are counted from 0 in file order, so id 1 is root 0 and id 2 is root 1.
  engine::GameObject& cloud = scene.GetRoot(0);
  auto& system = *cloud.GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(system.maxParticles, 500);
  EXPECT_FALSE(system.looping);
  EXPECT_EQ(system.shape.scale, glm::vec3(6, 3, 0));
  // Not looping does not mean idle: the system is emitting as soon as it is loaded.
  EXPECT_TRUE(system.isEmitting());
  // Compares addresses, so an equal-looking copy of the object would not pass.
  EXPECT_EQ(cloud.GetComponent<ParticleBoundsFromWorldRect>()->rectObject.get(), &scene.GetRoot(1));
  const engine::GameObject& swirl = scene.GetRoot(1);
  EXPECT_FLOAT_EQ(swirl.GetComponent<ParticleVortex>()->startTangentForce, 2);
  // at() throws on an empty list, so a lost reference fails the test instead of reading past the
  // end.
  EXPECT_EQ(swirl.GetComponent<ParticleSystemTarget>()->targetParticleSystems.at(0).get(), &cloud);
}

TEST_F(PhysicsSceneFile, RefusesBadParticleValuesNamingTheField) {
  // A lifetime has to be above 0, so 0 itself is refused. One bad number among the three of a
  // vector is enough to refuse the whole field. The last row is a collider flag, which has to be
  // true or false and not 1.
  const testing::Refusal<> cases[] = {
      {R"({"type": "ParticleSystem", "rateOverTime": -1})", "rateOverTime"},
      {R"({"type": "ParticleSystem", "startLifetime": 0})", "startLifetime"},
      {R"({"type": "ParticleSystem", "shape": {"scale": [1, "NaN", 0]}})", "scale"},
      {R"({"type": "ParticleSystem", "maxParticles": -5})", "maxParticles"},
      {R"({"type": "ParticleVortex", "lerp": "Infinity"})", "lerp"},
      {R"({"type": "CircleCollider2D", "usedByEffector": 1})", "usedByEffector"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    engine::SceneFile::Load("scenes/physics.json");
  });
}

}  // namespace
}  // namespace kestrune
